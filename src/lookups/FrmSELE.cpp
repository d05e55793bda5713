/*
 * Shows the rows of a statement in one list with a tick per row and turns the ticks into a clause
 * for the control that opened the window. LLevepint takes the request, showEvent then starts
 * Carg_lst, which fills the list and sets the first ticks from the clause already given. The
 * buttons, the Insert and Delete keys and the phrase search change the ticks in place, and
 * Acep_pin reads them back. The hash rows_ points at the items of the list, so the two are filled
 * and emptied together. While loading_ is set, further loads and the buttons are ignored.
 */
#include "lookups/FrmSELE.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/vocabulary.h"
#include "lookups/FrmPINT.h"
#include "lookups/logic/pick.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

constexpr int AskEvery = 10000;

// The prefix keeps the key from being empty even for an empty code: "12" is stored under "#12" and
// "" under "#".
QString key(const QString& code) { return QLatin1Char('#') + code; }

} // namespace

FrmSELE::FrmSELE()
    : PickForm(QStringLiteral("FrmSELE"), QStringLiteral("SELECCIÓN DE INFORMACIÓN"),
               {Act::Intercambiar, Act::Buscar, Act::Sep, Act::Aceptar})
{
    Sele_lvw = Ctrl_lay<QTreeWidget>(listsRow(), QStringLiteral("Sele_lvw"), 1);
    Sele_lvw->setRootIsDecorated(false);
    Sele_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Sele_lvw->header()->setSectionsClickable(true);

    Cols_lvw(Sele_lvw, QStringLiteral("<Código") + QString(6, QLatin1Char(' ')) + QStringLiteral("|<Descripción")
                           + QString(53, QLatin1Char(' ')));
    Tabi_ord({Sele_lvw, Fras_trb, Ampl_trb});
    // Qt counts header sections from 0 and Orde_lvw is given them from 1, so a click on the first
    // column passes 1.
    connect(Sele_lvw->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { Orde_lvw(Sele_lvw, column + 1); });
    resize(twipsToPx(9000), twipsToPx(6600));
}

void FrmSELE::LLevepint(QWidget* origin, const QString& sql, const QString& keyColumn, const QString& descColumn,
                        const QString& layout)
{
    takeOrigin(origin, sql, keyColumn, descColumn);
    // An empty layout keeps the two columns set by the constructor.
    if (!layout.isEmpty())
        Cols_lvw(Sele_lvw, layout);
}

void FrmSELE::Carg_lst()
{
    // A filled list is left alone, so showing the window again does not undo ticks changed since
    // the load.
    if (loading_ || Sele_lvw->topLevelItemCount() > 0)
        return;
    loading_ = true;
    Parametros->setEnabled(false);
    Relo_cur(true);
    Recordset rs = Abre_rst(Sent_pin->text() + QStringLiteral(" order by ") + order_);
    Sele_lvw->clear();
    rows_.clear();
    const QString clause = Pint_pin->text();
    while (rs.isOpen() && !rs.eof()) {
        const QString code = rs.text(QStringLiteral("col1"));
        QTreeWidgetItem* row = Agre_lvw(Sele_lvw, {code, rs.text(QStringLiteral("col2"))});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, pick::ticks(clause, code) ? Qt::Checked : Qt::Unchecked);
        // A code that comes twice gets two rows in the list, but the hash keeps the later one,
        // which is the row a phrase search will tick.
        rows_.insert(key(code), row);
        rs.moveNext();
        // The test follows the insertion, so the question comes after row 10000, 20000 and so on.
        // Refusing it keeps the rows read so far and still goes through the closing steps below,
        // which clear loading_ and enable the buttons again.
        if (Sele_lvw->topLevelItemCount() % AskEvery == 0) {
            Relo_cur(false);
            const bool goOn =
                Mens_box(QStringLiteral("Es una Nómina muy Extensa, Desea Continuar ??"), MB::OkCancel) == Answer::Ok;
            Relo_cur(true);
            if (!goOn)
                break;
        }
    }
    Relo_cur(false);
    Parametros->setEnabled(true);
    loading_ = false;
}

void FrmSELE::Comm_bar_ButtonClick(const QString& word)
{
    if (loading_)
        return;
    Comm_bar()->setTag(word);
    if (word == Act::Intercambiar) {
        for (int i = 0; i < Sele_lvw->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = Sele_lvw->topLevelItem(i);
            row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    } else if (word == Act::Buscar) {
        togglePhrase();
    } else if (word == Act::Aceptar) {
        Acep_pin();
    }
}

void FrmSELE::tickSelected(bool on)
{
    for (QTreeWidgetItem* row : Sele_lvw->selectedItems())
        row->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

void FrmSELE::Fras_bus()
{
    Fras_frm->hide();
    if (Fras_trb->text().isEmpty())
        return;
    const QString p = pick::phrase(Fras_trb->text(), Ampl_trb->isChecked());
    Fras_trb->setText(p);
    Recordset rs = Abre_rst(pick::phraseSql(Sent_pin->text(), Ord1_pin->text(), Ord2_pin->text(), p, false));
    // The phrase adds to the choice: ticks already set stay.
    while (rs.isOpen() && !rs.eof()) {
        // A code found by the phrase may have no row, for instance when the load was stopped at
        // the question; value() then gives null and the code is passed over.
        if (QTreeWidgetItem* row = rows_.value(key(rs.text(QStringLiteral("col1")))))
            row->setCheckState(0, Qt::Checked);
        rs.moveNext();
    }
    // The percent signs served the search; the box is left with the bare words for the next one.
    Fras_trb->setText(Fras_trb->text().remove(QLatin1Char('%')));
}

void FrmSELE::Acep_pin()
{
    // Every loaded row goes into exactly one of the two lists, so their sizes add up to the number
    // of rows.
    QStringList ticked;
    QStringList unticked;
    for (int i = 0; i < Sele_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = Sele_lvw->topLevelItem(i);
        (row->checkState(0) == Qt::Checked ? ticked : unticked).append(row->text(0));
    }
    giveBack(pick::tickedClause(ticked, unticked), int(ticked.size()), int(unticked.size()));
    // Clearing the list deletes its items, so the pointers in rows_ must go with them. The codes
    // were copied into the two lists before this.
    Sele_lvw->clear();
    rows_.clear();
    Cier_frm(CloseReason::Program);
}

bool FrmSELE::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == Sele_lvw) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
            // Insert ticks and Delete unticks all selected rows; returning true keeps the key from
            // the list itself.
            tickSelected(key == Qt::Key_Insert);
            return true;
        }
    }
    return PickForm::eventFilter(watched, e);
}

void FrmSELE::showEvent(QShowEvent* e)
{
    PickForm::showEvent(e);
    // The load waits for the event loop, so that showEvent returns before the reading and its
    // possible question begin. The guarded pointer covers a window destroyed in between.
    QPointer<FrmSELE> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->Carg_lst();
    });
}

} // namespace velmor
