/*
 * Edits an adjustment index with its values by date, which stay as text in a two-column grid until
 * the save. Rows come from Iacn_lee, which loads the stored ones, from the panel, which handles
 * one row at a time, or from Pega_cal, which replaces them all with a run of days. Values can also
 * be typed straight into the grid, into several rows at once. Panel, grid and save all read
 * numbers through typedValue, and Vali_frm checks dates and values again before Grab_frm turns the
 * texts into dates and decimals.
 */
#include "accounting/FrmIACN.h"

#include "accounting/logic/indices.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/panels.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

using namespace accounting;

namespace {

// The four decimals go with rounded(4) in the function below; changing one calls for changing the
// other.
const QString ValueMask = QStringLiteral("##############0.0000");

// A value as the grid shows it: through the mask, empty when zero.
QString shown(const Decimal& v) { return v.isZero() ? QString() : formatNumber(v.rounded(4), ValueMask); }

// An index value holds the decimals of its column, no more.
int valueDecimals() { return Deci_col(QStringLiteral("INDICONT_VALO"), QStringLiteral("valo_iav")); }
// Gives nothing when the text is refused, which lets callers tell a bad value from a zero.
std::optional<Decimal> typedValue(const QString& text) { return typedNumber(text, valueDecimals()); }
QString valueRefusal(const QString& text) { return typedRefusal(text, QStringLiteral("Valor"), valueDecimals()); }

} // namespace

FrmIACN::FrmIACN() : Form(QStringLiteral("FrmIACN"), QStringLiteral("ÍNDICES DE AJUSTE CONTABLE"))
{
    Arma_bar({Act::ABM});
    Iacn_trb = rec.key(addCode(QStringLiteral("Iacn_frm"), QStringLiteral("Iacn_trb")), QStringLiteral("iacn_iac"),
                       QStringLiteral("Índice de Ajuste Contable"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_iac"), {0, 0, 1, 2}, Bind::Required);
    Tipo_trb =
        grid.put(new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo"),
                                 {{QStringLiteral("Tipo_trb_infl"), QStringLiteral("&Inflación"), QStringLiteral("I")},
                                  {QStringLiteral("Tipo_trb_otro"), QStringLiteral("&Otros"), QStringLiteral("O")}}),
                 1, 0);
    rec.bind(Tipo_trb, QStringLiteral("tiac_iac"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_iac"), {1, 1});
    QGroupBox* detalle =
        grid.frame(QStringLiteral("Detalle"), QStringLiteral("Detalle de Valores"), 2, 0, 1, 2, Lay::Stack);
    Indi_bar =
        Tool_new(detalle, QStringLiteral("Indi_bar"), {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::Pegar},
                 [this](const QString& word) { Indi_cmd(word); });
    Indi_act = Fram_add(detalle, QStringLiteral("Indi_act"), QString(), Lay::Row);
    Row_add<QLabel>(Indi_act, QStringLiteral("Indi_lbl(0)"), QStringLiteral("Vigencia :"));
    auto* day =
        Fech_box(Ctrl_lay<QLineEdit>(static_cast<QBoxLayout*>(rowLayout(Indi_act)), QStringLiteral("Indi_dat(0)")));
    Row_add<QLabel>(Indi_act, QStringLiteral("Indi_lbl(1)"), QStringLiteral("Valor :"));
    auto* amount = Narr_box(
        Long_box(Ctrl_lay<QLineEdit>(static_cast<QBoxLayout*>(rowLayout(Indi_act)), QStringLiteral("Indi_dat(1)")),
                 QStringLiteral("INDICONT_VALO"), QStringLiteral("valo_iav")),
        16);
    amount->setAlignment(Qt::AlignRight);
    amount->installEventFilter(this);
    // The order matters: 0 is the date and 1 the value, as in the grid's columns, and the code
    // picks the boxes by these positions.
    Indi_dat << day << amount;
    Indi_acc_ok = Row_add<QPushButton>(Indi_act, QStringLiteral("Indi_acc_ok"), QStringLiteral(" V"));
    Indi_acc_nok = Row_add<QPushButton>(Indi_act, QStringLiteral("Indi_acc_nok"), QStringLiteral("X"));
    Indi_act->hide();
    connect(Indi_acc_ok, &QPushButton::clicked, this, [this] {
        const std::optional<Decimal> amount = typedValue(entryText(Indi_dat[1]));
        // The panel is stricter than the grid: it wants a date and a value above zero, whereas a
        // blank value in the grid can be saved. The test of amount comes before its use, since an
        // empty optional must not be dereferenced.
        const bool valid = !entryText(Indi_dat[0]).trimmed().isEmpty() && amount && amount->sign() > 0;
        Item_hoj_ok(Indi_bar, Indi_hoj, Indi_act, Indi_dat, valid);
    });
    connect(Indi_acc_nok, &QPushButton::clicked, this, [this] { Item_hoj_nok(Indi_bar, Indi_hoj, Indi_act); });
    Indi_hoj = Ctrl_new<QTableWidget>(detalle, QStringLiteral("Indi_hoj"));
    Form_hoj(Indi_hoj, QStringLiteral("<Vigencia      |>Valor                        "));
    Indi_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Indi_hoj->installEventFilter(this);
    // Works on the cell being left, and only in the value column. A value that reads is rewritten
    // in the grid's format, so a typed 0 turns blank; a blank cell stays blank without a message.
    connect(Indi_hoj, &QTableWidget::currentCellChanged, this, [this](int, int, int row, int column) {
        if (row < 0 || column != 1)
            return;
        // A value that does not read whole stays as typed, is told, and stops the save.
        if (const std::optional<Decimal> typed = typedValue(cellText(Indi_hoj, row, 1)))
            setCell(Indi_hoj, row, 1, shown(*typed));
        else if (!cellText(Indi_hoj, row, 1).trimmed().isEmpty())
            Mens_box(valueRefusal(cellText(Indi_hoj, row, 1)), MB::Exclamation);
    });
    grid.stretch(1);
    grid.stretchRow(2);

    // Accounts name an index by its code; its values go with it.
    rec.rule(QStringLiteral("[INDICONT_PRIN].iacn_iac,[INDICONT_VALO].iacn_iav"),
             QStringLiteral("[CUENTAS_PRIN].iacn_cta"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    // Replaces the plain header read so that the grid of values is loaded along with the record.
    read.fill = [this](const Recordset* row) { Iacn_lee(row); };
    setCodeRead(read);
    Sele_foc(Iacn_trb);
    // Passed as a function and not as a value, because the action changes after the constructor
    // has run.
    Bloq_foc(Iacn_trb, [this] { return action() == Act::Nuevo; });
    setLookup(Iacn_trb, [this] { Busq_abr(QStringLiteral("INDI"), Iacn_trb, QString()); });
    Tabi_ord(
        {Iacn_trb, Nomb_trb, Tipo_trb->buttons().at(0), Obse_trb, day, amount, Indi_acc_ok, Indi_acc_nok, Indi_hoj});
    resize(640, 560);
}

void FrmIACN::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    Prop_trb(Iacn_trb, Prop_tab(QStringLiteral("INDICONT_PRIN"), QStringLiteral("iacn_iac"), action));
    // A new index takes the code proposed: it is read at once and cannot be typed over.
    Iacn_trb->setReadOnly(action == Act::Nuevo);
    Iacn_trb->selectAll();
}

// The values are asked for by the code in the box, so this also works with a null row. The grid is
// emptied first, or the values of the index read before would stay in it.
void FrmIACN::Iacn_lee(const Recordset* row)
{
    Indi_hoj->setRowCount(0);
    for (const IndexValue& v : Iacn_val(Iacn_trb->text())) {
        const int r = Indi_hoj->rowCount();
        Indi_hoj->insertRow(r);
        setCell(Indi_hoj, r, 0, v.day.toString(DateShape));
        setCell(Indi_hoj, r, 1, shown(v.value));
    }
    rec.read(row);
    // A null row leaves no stored type to show, so "Inflación" is the starting choice.
    if (!row)
        Tipo_trb->setCode(QStringLiteral("I"));
}

void FrmIACN::Indi_cmd(const QString& word)
{
    // The general grid handler gets each word first, Pegar included; the calendar is laid out
    // after it.
    Item_hoj(word, Indi_bar, Indi_hoj, Indi_act, Indi_dat);
    if (word == Act::Pegar)
        Pega_cal();
}

// Drops the rows in the grid, values included, and puts in the days Pega_dia derives from today,
// each with a blank value to be typed. The stored values are not touched until the form is
// confirmed.
void FrmIACN::Pega_cal()
{
    Indi_hoj->setRowCount(0);
    for (const QDate& day : Pega_dia(seams().now().date())) {
        const int r = Indi_hoj->rowCount();
        Indi_hoj->insertRow(r);
        setCell(Indi_hoj, r, 0, day.toString(DateShape));
        setCell(Indi_hoj, r, 1, QString());
    }
}

bool FrmIACN::eventFilter(QObject* watched, QEvent* e)
{
    // value(1) gives null while the list is still empty, which matters because the filter is
    // installed on the box before the list is filled. A text with a plus sign is left as typed and
    // is not read here.
    if (watched == Indi_dat.value(1) && e->type() == QEvent::FocusOut
        && !entryText(Indi_dat[1]).contains(QLatin1Char('+'))) {
        LineField box(static_cast<QLineEdit*>(Indi_dat[1]));
        if (const std::optional<Decimal> typed = Valr_box(box, QStringLiteral("Valor"), valueDecimals()))
            setEntryText(Indi_dat[1], shown(*typed));
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Escape and F12 do the same as the panel's "X" button, but only while the panel is
        // visible; otherwise they reach the base form.
        if ((k->key() == Qt::Key_Escape || k->key() == Qt::Key_F12) && Indi_act->isVisible()) {
            Item_hoj_nok(Indi_bar, Indi_hoj, Indi_act);
            return true;
        }
        if (watched == Indi_hoj && Indi_hoj->currentColumn() == 1) {
            // The value typed goes into every selected row of the value column.
            QSet<int> rows;
            // The selection lists cells, so a row selected in both columns comes up twice; the set
            // keeps it from receiving the key twice.
            for (const QTableWidgetItem* item : Indi_hoj->selectedItems())
                rows.insert(item->row());
            // The current cell need not be part of the selection, so its row is added separately.
            rows.insert(Indi_hoj->currentRow());
            const QString typed = Mayu_tec(k->text());
            // Each key edits the text of the cell: from "12", a 5 gives "125", Backspace gives "1"
            // and Delete empties it. Letters are accepted too, and judged when the cell is left. A
            // key that fits no case goes to the base form; as this depends on the key alone, it
            // happens at the first row, before a cell has changed.
            for (int r : rows) {
                QString cell = cellText(Indi_hoj, r, 1);
                if (k->key() == Qt::Key_Backspace)
                    cell.chop(1);
                else if (k->key() == Qt::Key_Delete)
                    cell.clear();
                else if (typed.size() == 1 && typeable(typed.at(0), u' ', u'Z'))
                    cell += typed;
                else
                    return Form::eventFilter(watched, e);
                setCell(Indi_hoj, r, 1, cell);
            }
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

bool FrmIACN::Vali_frm(const QString& action)
{
    // The base check runs first and the others can only turn its result to false, so the user is
    // told of each kind of problem in one attempt.
    bool ok = Form::Vali_frm(action);
    // Two values on one day would break the values' key: told before anything is written.
    QSet<QString> days;
    // Days are compared as text, and a set smaller than the grid means a repetition: three rows
    // with two different days give 2 against 3. Two blank dates count as repeated as well.
    for (int r = 0; r < Indi_hoj->rowCount(); ++r)
        days.insert(cellText(Indi_hoj, r, 0));
    if (days.size() != Indi_hoj->rowCount()) {
        Mens_box(QStringLiteral("Existen Vigencias Repetidas en el Detalle de Valores !!"), MB::Exclamation);
        ok = false;
    }
    if (action == Act::Nuevo || action == Act::Abrir)
        for (int r = 0; r < Indi_hoj->rowCount(); ++r)
            if (!cellText(Indi_hoj, r, 1).trimmed().isEmpty() && !typedValue(cellText(Indi_hoj, r, 1))) {
                Mens_box(valueRefusal(cellText(Indi_hoj, r, 1)), MB::Exclamation);
                ok = false;
                // The first bad value is enough to refuse the save; going on would show one
                // message per row.
                break;
            }
    return ok;
}

bool FrmIACN::Grab_frm(const QString& action)
{
    // The header goes first; if it fails, the values are not written.
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    QList<IndexValue> values;
    // Every row is passed on, blank values included. A blank becomes zero, which shows as blank
    // again at the next read; text that does not read was already stopped by Vali_frm, so the
    // fallback to zero does not hide it.
    for (int r = 0; r < Indi_hoj->rowCount(); ++r)
        values << IndexValue{typedDay(cellText(Indi_hoj, r, 0)).value_or(QDate()),
                             typedValue(cellText(Indi_hoj, r, 1)).value_or(Decimal())};
    return Iacn_grb(Iacn_trb->text(), values);
}

} // namespace velmor
