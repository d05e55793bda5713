/*
 * Edits the types of bed together with the list of requirements each type accepts. The type itself
 * goes through rec, while the requirements live in a sheet that Tpla_lee fills when a code is read
 * and Requ_grb writes back after Grab_frm has saved the record. A requirement's number travels in
 * the sheet's first column, and a blank there marks a new row. The slot length helper defined here
 * also serves the form of beds.
 */
#include "inpatient/beds/FrmTPLA.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/logic/beds.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

enum RequColumn { Number = 0, Name = 1, Order = 2 };
// Empty rows offered below the stored requirements for new ones.
constexpr int NewRows = 16;

} // namespace

// Replaces what was typed with the minutes slotMinutes makes of it once editing ends. setText does
// not emit editingFinished, so the handler does not call itself; with the box as context, the
// connection ends when the box is destroyed.
void Inte_box(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::editingFinished, box,
                     [box] { box->setText(QString::number(slotMinutes(box->text()))); });
}

FrmTPLA::FrmTPLA() : Form(QStringLiteral("FrmTPLA"), QStringLiteral("TIPOS DE PLAZA"))
{
    Arma_bar({Act::ABM});
    Tpla_trb = rec.key(addCode(QStringLiteral("Tpla_frm"), QStringLiteral("Tpla_trb")), QStringLiteral("tpla_tpl"),
                       QStringLiteral("Tipo de Plaza"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_tpl"), {0, 0, 1, 2}, Bind::Required);
    Inte_trb = grid.field<QLineEdit>(rec, QStringLiteral("Inte_trb"), QStringLiteral("I.Dsp."),
                                     QStringLiteral("inte_tpl"), {0, 2});
    Inte_box(Inte_trb);
    QGroupBox* visi = grid.frame(QStringLiteral("Visi_frm"), QStringLiteral("Horario de Visitas"), 1, 0);
    Visi_trb_inic = rec.bind(Hora_box(addText(visi, QStringLiteral("Visi_trb_inic"), QStringLiteral("Desde :"))),
                             QStringLiteral("visi_tpl_inic"));
    Visi_trb_fina = rec.bind(Hora_box(addText(visi, QStringLiteral("Visi_trb_fina"), QStringLiteral("Hasta :"))),
                             QStringLiteral("visi_tpl_fina"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_tpl"), {1, 1, 1, 2});

    QGroupBox* requ =
        grid.frame(QStringLiteral("Requ_frm"), QStringLiteral("Requerimientos Aceptados"), {2, 0, 1, 3}, Lay::Stack);
    Requ_hoj = Ctrl_new<QTableWidget>(requ, QStringLiteral("Requ_hoj"));
    Form_hoj(Requ_hoj, QStringLiteral("|<Nombre                                       |>Orden|"));
    requ_ = new Sheet(Requ_hoj);
    // Names are limited to the length of the nomb_tpq column that will store them.
    requ_->setColumn(Name,
                     {SheetColumn::Text, Long_col(QStringLiteral("TIPOPLAZ_REQU"), QStringLiteral("nomb_tpq")), {}});
    requ_->setColumn(Order, {SheetColumn::Whole, 5, QStringLiteral("#####")});
    // Tidies a name when its cell is left. Requ_grb normalises again, so the stored text does not
    // depend on this having run.
    requ_->onLeave([this](int row, int column) {
        if (column == Name)
            requ_->setText(row, Name, Norm_txt(requ_->text(row, Name)));
    });
    grid.stretch(1);

    rec.rule([this](const QString& action, const QString&) -> Baja {
        // A type whose beds still hold a stay keeps them: its slots would point at nothing.
        if (action == Act::Eliminar && Tpla_ocu(rec.key()))
            return {Baja::Outcome::Refused, HeldRefusal};
        return Baja_gen(action, QStringLiteral("[TIPOPLAZ_PRIN].tpla_rgt,[TIPOPLAZ_REQU].tpla_rgt"),
                        Lite_rgt(rec.key()), QString());
    });
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Tpla_lee(row); };
    setCodeRead(read);
    Sele_foc(Tpla_trb);
    Busq_box(Tpla_trb, QStringLiteral("TPLA"));
    Tabi_ord({Tpla_trb, Nomb_trb, Inte_trb, Visi_trb_inic, Visi_trb_fina, Obse_trb, Requ_hoj});
    resize(620, 480);
}

void FrmTPLA::Tpla_lee(const Recordset* row)
{
    // The default of 60 is set after the read, so that the read cannot replace it; a stored type
    // keeps its own inte_tpl.
    rec.read(row);
    if (!row)
        Inte_trb->setText(QStringLiteral("60"));
    requ_->clearLines();
    // The sheet stays disabled while it is filled and is enabled again at the end.
    Requ_hoj->setEnabled(false);
    // The query goes by the typed code and not by rec's key, so a code that is not stored yet
    // finds no rows.
    Recordset rs = Abre_rst(QStringLiteral("select q.rtpl_tpq, q.nomb_tpq, q.orde_tpq from [TIPOPLAZ_PRIN] t "
                                           "inner join [TIPOPLAZ_REQU] q on q.tpla_rgt = t.tpla_rgt "
                                           "where t.tpla_tpl = %1 order by q.orde_tpq, q.rtpl_tpq")
                                .arg(Lite_txt(Norm_txt(Tpla_trb->text()))));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // The number and the name go into columns 0 and 1 in that order; the order value is set
        // apart, as an amount.
        const int line = requ_->addLine({rs.text(0), rs.text(1)});
        requ_->setAmount(line, Order, Valr_dbl(rs.field(2)));
    }
    // A type with 3 stored requirements thus shows 19 lines.
    for (int i = 0; i < NewRows; ++i)
        requ_->addLine();
    requ_->paint();
    Requ_hoj->setCurrentCell(0, Name);
    Requ_hoj->setEnabled(true);
}

bool FrmTPLA::Grab_frm(const QString& action)
{
    // The record is saved first, because the requirements need its key, which a new type gets with
    // this step.
    if (!Grab_rec(rec, action))
        return false;
    // For other actions, such as deleting, the sheet is not written.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    return Requ_grb(rec.key());
}

// The requirements are written anew; stored ones keep their numbers, which reservations name.
bool FrmTPLA::Requ_grb(int type)
{
    // Brings a cell still being edited into the sheet before its rows are read.
    requ_->commit();
    // The highest number is read across all types and before the delete. If this type held 39 and
    // 40 as the highest, reading afterwards could give 38, and a new row would get 39, which a
    // kept one already has.
    int next = Rspt_sql(QStringLiteral("select coalesce(max(rtpl_tpq), 0) from [TIPOPLAZ_REQU]")).toInt();
    if (!Elim_sql(QStringLiteral("delete from [TIPOPLAZ_REQU] where tpla_rgt = %1").arg(type)))
        return false;
    // Sheet lines are counted from 1, so the last one is lines() itself.
    for (int r = 1; r <= requ_->lines(); ++r) {
        const QString name = Norm_txt(requ_->text(r, Name));
        // This passes over the blank rows offered for input. A stored requirement whose name was
        // cleared is dropped too, since its row has already been deleted.
        if (name.isEmpty())
            continue;
        // A row with a number keeps it. With 40 as the highest, the first new row gets 41 and the
        // next 42.
        if (requ_->text(r, Number).trimmed().isEmpty())
            requ_->setText(r, Number, QString::number(++next));
        if (!Grab_sql(QStringLiteral("insert into [TIPOPLAZ_REQU] (tpla_rgt, rtpl_tpq, nomb_tpq, orde_tpq) "
                                     "values (%1, %2, %3, %4)")
                          .arg(QString::number(type), Lite_num(requ_->text(r, Number)), Lite_txt(name),
                               Lite_num(QVariant::fromValue(requ_->amount(r, Order))))))
            return false;
    }
    return true;
}

} // namespace velmor
