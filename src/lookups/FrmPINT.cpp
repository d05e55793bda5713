/*
 * Lets the user split the rows of a master table into chosen and not chosen, and hands the choice
 * back to the calling control as a clause with a state colour. takeOrigin splits the caller's
 * value into order column and clause, Carg_lst reads both lists from that clause, and Acep_pin
 * builds a new clause from the lists and closes. Pint_pin carries the clause between these steps,
 * but rows present in the lists take precedence over it at each load. Loading lets events run
 * after each row, so loading_ bars a second load and stop_ ends the current one. ModalHost ties
 * the life of the modal window to that of the form inside it.
 */
#include "lookups/FrmPINT.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/chrome.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "lookups/logic/pick.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The dialog a picking window is shown modal in. Its close box goes through the form's guard.
class ModalHost final : public QDialog {
public:
    ModalHost(QWidget* parent, Form* form) : QDialog(parent), form_(form)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout makes the form a child of this dialog; the filter installed below is how the
        // dialog learns that the form has gone.
        layout->addWidget(form);
        setWindowTitle(form->windowTitle());
        connect(form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        form->installEventFilter(this);
        resize(form->size());
    }
    // Escape reaches a dialog as reject(), which would hide it without a close event. Sending it
    // through close() makes it pass the form's guard as well.
    void reject() override { close(); }

protected:
    // A child also gets a Hide event when just its parent is hidden. isHidden() is true only when
    // the form itself was hidden, so nothing but the form's own closing ends the dialog.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The form closed itself (acceptance, F12): the window ends with it.
        if (watched == form_ && e->type() == QEvent::Hide && form_->isHidden())
            done(QDialog::Accepted);
        return QDialog::eventFilter(watched, e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // A form already hidden has been through its guard and is not asked again. When the guard
        // refuses, the ignored event keeps the window open.
        if (!form_->isHidden() && !form_->Cier_frm(CloseReason::User)) {
            e->ignore();
            return;
        }
        QDialog::closeEvent(e);
    }

private:
    Form* form_;
};

QString defaultColumns() { return QStringLiteral("<Código |<Descripción") + QString(42, QLatin1Char(' ')); }

// Blank rows count too: each gives an empty code, so the result is as long as the list.
QStringList codesOf(const QTreeWidget* list)
{
    QStringList codes;
    codes.reserve(list->topLevelItemCount());
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        codes.append(list->topLevelItem(i)->text(0));
    return codes;
}

QTreeWidget* pickList(QHBoxLayout* lists, const QString& name)
{
    auto* l = Ctrl_lay<QTreeWidget>(lists, name, 1);
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setSortingEnabled(false);
    // The header emits sectionClicked only for clickable sections, and the ordering by column
    // hangs on that signal. Qt's own sorting stays off so that rows keep the order in which they
    // are added.
    l->header()->setSectionsClickable(true);
    return l;
}

QPushButton* arrow(QWidget* parent, const QString& name, const QString& caption, const QString& tip)
{
    auto* b = Ctrl_new<QPushButton>(parent, name, caption);
    b->setToolTip(tip);
    b->setMaximumWidth(twipsToPx(600));
    return b;
}

} // namespace

void runFormModal(Form* form)
{
    // The host lives on the stack and becomes the form's parent, so the form must be created on
    // the heap and its pointer must not be used after this function returns.
    ModalHost host(FrmMDIS::instance(), form);
    Aspe_frm(form, QStringLiteral("V"));
    runModal(&host);
}

QString originValue(const QWidget* origin) { return origin ? origin->property("Tag").toString() : QString(); }

void writeOrigin(QWidget* origin, const QString& value, int color)
{
    if (!origin)
        return;
    if (auto* grid = qobject_cast<QTableWidget*>(origin)) {
        const int row = grid->currentRow();
        const int column = grid->currentColumn();
        // A grid without a current cell has no place for the value, and nothing is written.
        if (row < 0 || column < 0)
            return;
        QTableWidgetItem* cell = grid->item(row, column);
        if (!cell) {
            // A cell that was never filled has no item. setItem passes the new one to the grid,
            // which owns it from then on.
            cell = new QTableWidgetItem;
            grid->setItem(row, column, cell);
        }
        // The cell shows only the colour: its text is the same colour as its back.
        cell->setText(value);
        cell->setBackground(colorFromSystem(color));
        cell->setForeground(colorFromSystem(color));
        return;
    }
    origin->setProperty("Tag", value);
    origin->setProperty("BackColor", color);
    QPalette p = origin->palette();
    // Buttons are painted with the Button role and text boxes with Base; setting both shows the
    // colour on either kind of control.
    p.setColor(QPalette::Button, colorFromSystem(color));
    p.setColor(QPalette::Base, colorFromSystem(color));
    origin->setPalette(p);
}

PickForm::PickForm(const QString& name, const QString& title, const QStringList& commands) : Form(name, title)
{
    Arma_bar(commands, {Act::Aceptar}); // the pick windows' "Aceptar" has no accelerator
    // The window's commands are its own: none of them is an action of the data-form cycle.
    disconnect(Comm_bar(), &CommandBar::chosen, this, nullptr);
    // This must follow the disconnect, which would drop this connection too. The lambda calls a
    // pure virtual method, so the bar must not emit before the derived constructor has run.
    connect(Comm_bar(), &CommandBar::chosen, this, [this](const QString& word) { Comm_bar_ButtonClick(word); });

    Sent_pin = Hide_box(this, QStringLiteral("Sent_pin"));
    Ord1_pin = Hide_box(this, QStringLiteral("Ord1_pin"));
    Ord2_pin = Hide_box(this, QStringLiteral("Ord2_pin"));
    Pint_pin = Hide_box(this, QStringLiteral("Pint_pin"));

    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), 1);
    auto* outer = new QVBoxLayout(Parametros);
    lists_ = new QHBoxLayout;
    outer->addLayout(lists_, 1);
    Fras_frm =
        Fram_add(Parametros, QStringLiteral("Fras_frm"), QStringLiteral("Frase a Buscar + F5 (Actualizar)"), Lay::Row);
    Fras_trb = Ctrl_new<QLineEdit>(Fras_frm, QStringLiteral("Fras_trb"));
    // The cast relies on Lay::Row giving the frame a QHBoxLayout.
    static_cast<QHBoxLayout*>(Fras_frm->layout())->setStretchFactor(Fras_trb, 1);
    Ampl_trb = Ctrl_new<QCheckBox>(Fras_frm, QStringLiteral("Ampl_trb"), QStringLiteral("Búsqueda Ampliada"));
    Ampl_trb->setToolTip(QStringLiteral("Activación de Búsqueda Ampliada"));
    Fras_frm->hide();
}

void PickForm::takeOrigin(QWidget* origin, const QString& sql, const QString& keyColumn, const QString& descColumn)
{
    Sent_pin->setText(sql);
    Ord1_pin->setText(keyColumn);
    Ord2_pin->setText(descColumn);
    const QString value = originValue(origin);
    order_ = Text_sel(value);
    // A value without its order column is ordered by the description.
    if (order_.trimmed().isEmpty())
        order_ = descColumn;
    Pint_pin->setText(selectionSet(value));
    // Held as a QPointer: if the caller's control is destroyed meanwhile, writeOrigin receives
    // null and writes nothing.
    origin_ = origin;
}

void PickForm::togglePhrase()
{
    Fras_frm->setVisible(Fras_frm->isHidden());
    if (!Fras_frm->isHidden())
        Fras_trb->setFocus();
}

void PickForm::giveBack(const QString& clause, int chosen, int others)
{
    // The order column travels with the clause in one value, so that takeOrigin finds both again
    // the next time the window opens.
    writeOrigin(origin_, pick::value(clause, order_), pick::stateColor(chosen, others));
    ui().processEvents();
    Pint_pin->clear();
}

bool PickForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad flag is masked out, so it does not count as a modifier for F5. F5 searches
        // only while the phrase panel is shown; otherwise the key goes on to Form.
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if ((enter && watched == Fras_trb)
            || (k->key() == Qt::Key_F5 && mods == Qt::NoModifier && !Fras_frm->isHidden())) {
            Fras_bus();
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn && watched == Fras_trb)
        Sele_txt(Fras_trb);
    return Form::eventFilter(watched, e);
}

FrmPINT::FrmPINT()
    : PickForm(QStringLiteral("FrmPINT"), QStringLiteral("PINTADO"),
               {Act::Actualizar, Act::Detener, Act::Intercambiar, Act::Buscar, Act::Sep, Act::Aceptar})
{
    QHBoxLayout* lists = listsRow();
    Desp_lvw = pickList(lists, QStringLiteral("Desp_lvw"));
    auto* cursores = Ctrl_lay<QWidget>(lists, QStringLiteral("Cursores"));
    auto* arrows = new QVBoxLayout(cursores);
    arrows->addStretch(1);
    Puno_pin = arrow(cursores, QStringLiteral("Puno_pin"), QStringLiteral(">"), QStringLiteral("Agregar"));
    Ptod_pin = arrow(cursores, QStringLiteral("Ptod_pin"), QStringLiteral(">>"), QStringLiteral("Agregar Todos"));
    Duno_pin = arrow(cursores, QStringLiteral("Duno_pin"), QStringLiteral("<"), QStringLiteral("Quitar"));
    Dtod_pin = arrow(cursores, QStringLiteral("Dtod_pin"), QStringLiteral("<<"), QStringLiteral("Quitar Todos"));
    arrows->addStretch(1);
    Pint_lvw = pickList(lists, QStringLiteral("Pint_lvw"));

    Cols_lvw(Desp_lvw, defaultColumns());
    Cols_lvw(Pint_lvw, defaultColumns());
    Tabi_ord({Pint_lvw, Desp_lvw, Fras_trb, Ampl_trb});
    setHelpTopic(QStringLiteral("00"));
    Comm_bar()->Habi_bar(true);

    connect(Puno_pin, &QPushButton::clicked, this, [this] {
        moveSelected(Desp_lvw, Pint_lvw);
        Desp_lvw->setFocus();
    });
    connect(Duno_pin, &QPushButton::clicked, this, [this] {
        moveSelected(Pint_lvw, Desp_lvw);
        Pint_lvw->setFocus();
    });
    connect(Ptod_pin, &QPushButton::clicked, this, &FrmPINT::Ptod_pin_Click);
    connect(Dtod_pin, &QPushButton::clicked, this, &FrmPINT::Dtod_pin_Click);
    // The selection has already changed when itemClicked arrives, so a click moves the selected
    // rows at once, without the arrow buttons.
    connect(Desp_lvw, &QTreeWidget::itemClicked, this, [this] { moveSelected(Desp_lvw, Pint_lvw); });
    connect(Pint_lvw, &QTreeWidget::itemClicked, this, [this] { moveSelected(Pint_lvw, Desp_lvw); });
    // Qt counts sections from 0, so the first column goes to Orde_lvw as 1.
    for (QTreeWidget* l : {Desp_lvw, Pint_lvw})
        connect(l->header(), &QHeaderView::sectionClicked, this, [l](int column) { Orde_lvw(l, column + 1); });
    resize(twipsToPx(9600), twipsToPx(6600));
}

// A code column of width zero marks the keys as numbers. Both lists get the same layout, so asking
// one is enough, but only after Cols_lvw has set the columns.
bool FrmPINT::numericKeys() const { return columnTwips(Pint_lvw, 0) == 0; }

// Call this before the load that the first showEvent schedules, since Carg_lst works from the
// statement, columns and clause set here.
void FrmPINT::LLevepint(QWidget* origin, const QString& sql, const QString& keyColumn, const QString& descColumn,
                        const QString& layout)
{
    takeOrigin(origin, sql, keyColumn, descColumn);
    if (!layout.isEmpty()) {
        Cols_lvw(Desp_lvw, layout);
        Cols_lvw(Pint_lvw, layout);
    }
    // Numeric keys are not compared with an empty text: a clause holding ('') becomes one holding
    // (0). The test comes after the layout because the layout decides whether keys are numeric.
    if (numericKeys())
        Pint_pin->setText(Pint_pin->text().replace(QLatin1String("''"), QLatin1String("0")));
}

QString FrmPINT::Arma_pin() const { return pick::twoListClause(codesOf(Pint_lvw), codesOf(Desp_lvw), numericKeys()); }

void FrmPINT::loadSide(QTreeWidget* list, bool chosen)
{
    // A stop during the first list also keeps the second from being read.
    if (stop_)
        return;
    Recordset rs = Abre_rst(pick::sideSql(Sent_pin->text(), Ord1_pin->text(), Pint_pin->text(), chosen, order_));
    while (rs.isOpen() && !rs.eof()) {
        Agre_lvw(list, {rs.text(QStringLiteral("col1")), rs.text(QStringLiteral("col2"))});
        rs.moveNext();
        // Events run after each row so that a click on "Detener" can reach Comm_bar_ButtonClick
        // and set stop_. The rows read up to then stay in the list.
        ui().processEvents();
        if (stop_)
            return;
    }
}

void FrmPINT::Carg_lst()
{
    // The events run by loadSide could start another load, which would clear the lists while they
    // are being filled.
    if (loading_)
        return;
    loading_ = true;
    stop_ = false;
    Parametros->setEnabled(false);
    Comm_bar()->Habi_bar(false);
    Relo_cur(true);
    if (Pint_pin->text().isEmpty())
        Pint_pin->setText(pick::emptyClause(numericKeys()));
    // If either list has rows, they replace whatever Pint_pin holds. A method that wants its own
    // clause to count must therefore empty both lists before calling this one. The clause has to
    // be taken here, before the lists are cleared for reading.
    if (Desp_lvw->topLevelItemCount() > 0 || Pint_lvw->topLevelItemCount() > 0)
        Pint_pin->setText(Arma_pin());
    Desp_lvw->clear();
    Pint_lvw->clear();
    loadSide(Desp_lvw, false);
    loadSide(Pint_lvw, true);
    Relo_cur(false);
    Comm_bar()->Habi_bar(true);
    Parametros->setEnabled(true);
    loading_ = false;
}

void FrmPINT::Comm_bar_ButtonClick(const QString& word)
{
    // During a load only "Detener" has an effect; other commands are dropped, not kept for later.
    if (loading_) {
        if (word == Act::Detener)
            stop_ = true;
        return;
    }
    Comm_bar()->setTag(word);
    if (word == Act::Actualizar)
        Carg_lst();
    else if (word == Act::Intercambiar)
        Inte_pin();
    else if (word == Act::Buscar)
        togglePhrase();
    else if (word == Act::Aceptar)
        Acep_pin();
}

void FrmPINT::moveSelected(QTreeWidget* from, QTreeWidget* to)
{
    // Going backwards keeps the remaining indexes valid: with rows 2 and 5 selected, 5 is moved
    // first and 2 is still at its place, while going forwards would shift 5 to 4.
    for (int r = from->topLevelItemCount() - 1; r >= 0; --r) {
        QTreeWidgetItem* row = from->topLevelItem(r);
        if (!row->isSelected())
            continue;
        Agre_lvw(to, {row->text(0), row->text(1)});
        // takeTopLevelItem gives up ownership of the row, so it is deleted here.
        delete from->takeTopLevelItem(r);
    }
}

void FrmPINT::Ptod_pin_Click()
{
    if (Desp_lvw->topLevelItemCount() == 0)
        return;
    // The clause for all rows counts only because both lists are emptied before the load;
    // otherwise Carg_lst would rebuild it from them.
    Pint_pin->setText(pick::allClause(numericKeys()));
    Desp_lvw->clear();
    Pint_lvw->clear();
    Carg_lst();
}

void FrmPINT::Dtod_pin_Click()
{
    if (Pint_lvw->topLevelItemCount() == 0)
        return;
    // Desp_lvw keeps its rows, so Carg_lst builds the clause from the lists with nothing chosen.
    // If Desp_lvw is empty too, the cleared Pint_pin becomes the empty clause instead.
    Pint_pin->clear();
    Pint_lvw->clear();
    Carg_lst();
}

void FrmPINT::Inte_pin()
{
    // The clause must be taken from the lists before they are emptied, and they must be empty for
    // the swapped clause to survive the load.
    Pint_pin->setText(pick::swapped(Arma_pin()));
    Desp_lvw->clear();
    Pint_lvw->clear();
    Carg_lst();
}

void FrmPINT::Fras_bus()
{
    Fras_frm->hide();
    if (Fras_trb->text().isEmpty())
        return;
    const QString p = pick::phrase(Fras_trb->text(), Ampl_trb->isChecked());
    Fras_trb->setText(p);
    Parametros->setEnabled(false);
    Relo_cur(true);
    // The rows found replace the earlier choice; they are not added to it.
    Pint_lvw->clear();
    Recordset rs = Abre_rst(pick::phraseSql(Sent_pin->text(), Ord1_pin->text(), Ord2_pin->text(), p, true));
    // An empty row on the other side for each one found keeps the chosen list the shorter one.
    while (rs.isOpen() && !rs.eof()) {
        Agre_lvw(Pint_lvw, {rs.text(QStringLiteral("col1")), rs.text(QStringLiteral("col2"))});
        Agre_lvw(Desp_lvw, {QString(), QString()});
        rs.moveNext();
    }
    // One blank more than the rows found: 3 found add 4 blanks. With none found this single blank
    // still leaves a row in the lists, so Carg_lst builds a clause with nothing chosen instead of
    // reusing the old one.
    Agre_lvw(Desp_lvw, {QString(), QString()});
    Relo_cur(false);
    Parametros->setEnabled(true);
    // The box shows the phrase without its % signs, including those the user typed.
    Fras_trb->setText(Fras_trb->text().remove(QLatin1Char('%')));
    // The load turns the rows found into a clause and reads both sides again, which also removes
    // the blank rows.
    Carg_lst();
}

void FrmPINT::Acep_pin()
{
    // The clause and both counts come from the lists, so this has to happen before they are
    // cleared.
    giveBack(Arma_pin(), Pint_lvw->topLevelItemCount(), Desp_lvw->topLevelItemCount());
    Desp_lvw->clear();
    Pint_lvw->clear();
    Cier_frm(CloseReason::Program);
}

bool FrmPINT::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && (watched == Desp_lvw || watched == Pint_lvw)) {
            // Enter moves the selected rows out of the list that has the focus into the other one,
            // as a click does.
            moveSelected(watched == Desp_lvw ? Desp_lvw : Pint_lvw, watched == Desp_lvw ? Pint_lvw : Desp_lvw);
            return true;
        }
        if (enter && watched == Ampl_trb) {
            Fras_bus();
            return true;
        }
    }
    return PickForm::eventFilter(watched, e);
}

void FrmPINT::showEvent(QShowEvent* e)
{
    PickForm::showEvent(e);
    // A window can receive further show events, for example when it is restored; only the first
    // one starts a load.
    if (shown_)
        return;
    shown_ = true;
    // The lists are read once the window is on screen, so that "Detener" can be chosen.
    QPointer<FrmPINT> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->Carg_lst();
    });
}

} // namespace velmor
