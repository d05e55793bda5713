/*
 * Builds the notes panel of a record inside a group box and keeps its list and text view in step.
 * Toolbar words arrive in Mens_cmd, which asks the key function for the current record and leaves
 * the work to Nota_reg; a click on a row shows that note's text.
 */
#include "framework/notespanel.h"

#include "framework/listviews.h"
#include "framework/messages.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

constexpr int NoteRich = 6; // the column Nota_reg keeps the note's rich text in

} // namespace

// The frame is the QObject parent, so the panel is deleted together with it.
NotesPanel::NotesPanel(QGroupBox* frame, const QString& area, std::function<int()> key)
    : QObject(frame), area_(area), key_(std::move(key))
{
    if (!frame->layout())
        new QVBoxLayout(frame);
    Mens_bar = Tool_new(frame, QStringLiteral("Mens_bar"), {Act::Actualizar, Act::Ver, Act::Sep, Act::Nuevo},
                        [this](const QString& word) { Mens_cmd(word); });
    Grid grid(frame);
    Mens_lvw = grid.add<QTreeWidget>(QStringLiteral("Mens_lvw"), 0, 0);
    Mens_trb = grid.add<QTextEdit>(QStringLiteral("Mens_trb"), 0, 1);
    Mens_trb->setReadOnly(true);
    grid.stretch(0);
    grid.stretch(1);
    // The bars separate seven columns, 0 to 6, to match the cells Nota_reg adds.
    Cols_lvw(Mens_lvw, QStringLiteral("|<Asunto                      |<Fecha              ||||"));
    connect(Mens_lvw, &QTreeWidget::itemClicked, this, [this] { showSelected(); });
}

void NotesPanel::showSelected()
{
    const QTreeWidgetItem* row = Mens_lvw->currentItem();
    Mens_trb->setHtml(row ? row->text(NoteRich) : QString());
}

void NotesPanel::Mens_cmd(const QString& word)
{
    // Handled before the record's key is asked for: the row's column 0 already holds the key of
    // the note.
    if (word == Act::Ver) {
        const QTreeWidgetItem* row = Mens_lvw->currentItem();
        if (row)
            Nota_reg(word, QString(), row->text(0).toInt(), nullptr);
        return;
    }
    // Without a record there are no notes to list or to attach to.
    const int key = key_();
    if (key == 0)
        return;
    Nota_reg(word, area_, key, word == Act::Actualizar ? Mens_lvw : nullptr);
    if (word == Act::Actualizar && Mens_lvw->topLevelItemCount() > 0) {
        // Refilling the list drops the selection, so the first row, the newest note, is taken.
        if (!Mens_lvw->currentItem())
            Mens_lvw->setCurrentItem(Mens_lvw->topLevelItem(0));
        showSelected();
    }
}

void NotesPanel::clear()
{
    Mens_lvw->clear();
    Mens_trb->clear();
}

} // namespace velmor
