/*
 * Maintains the surgery types together with two lists that hang from each: standard charges and
 * usual team. Tpcr_lee fills both lists and then the bound fields. Grab_frm goes the other way,
 * storing the bound record first, because the lists are saved under its key, and then replacing
 * the lists with what the grid and the ticks show.
 */
#include "inpatient/surgery/FrmTPCR.h"

#include "core/recordset.h"
#include "framework/candidates.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "inpatient/surgery/logic/surgerymasters.h"
#include "lookups/logic/codes.h"
#include "masters/chargesframe.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The three named columns are the ones Grab_frm reads back as Code, Name and Quantity.
const QString Columns =
    QStringLiteral("|<Cargo        |<Detalle                                                       |>Cant.");

} // namespace

FrmTPCR::FrmTPCR() : Form(QStringLiteral("FrmTPCR"), QStringLiteral("TIPOS DE CIRUGÍA"))
{
    Arma_bar({Act::ABM});
    Tpcr_trb = rec.key(addCode(QStringLiteral("Tpcr_frm"), QStringLiteral("Tpcr_trb")), QStringLiteral("tpcr_tcg"),
                       QStringLiteral("Tipo de Cirugía"));
    Busq_box(Tpcr_trb, QStringLiteral("TPCR"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_tcg"), {0, 0, 1, 2}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_tcg"), {1, 0, 1, 2});

    QGroupBox* carg = grid.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos Estandar"), 2, 0);
    // The charges grid of the vouchers, without their coverage, plan and professional columns.
    charges_ = new ChargesFrame(carg, nullptr, nullptr, {}, Columns);
    auto* cargLayout = new QVBoxLayout(carg);
    cargLayout->addWidget(charges_->tabs());
    cargLayout->addWidget(charges_->grid());

    QGroupBox* equi = grid.frame(QStringLiteral("Equi_frm"), QStringLiteral("Equipo Habitual"), 2, 1);
    Equi_lvw = Ctrl_new<QTreeWidget>(equi, QStringLiteral("Equi_lvw"));
    (new QVBoxLayout(equi))->addWidget(Equi_lvw);
    Cols_lvw(Equi_lvw, QStringLiteral("<Profesional") + QString(48, QLatin1Char(' ')));
    grid.stretch(0);

    // Surgeries keep their type by its key; the type's charges and team go with it.
    rec.keyRule(QStringLiteral("[CIRUGIAS_PRIN].tpcr_rgt"),
                QStringLiteral("[TIPOCIRU_PRIN].tpcr_rgt,[TIPOCIRU_CONS].tpcr_rgt,[TIPOCIRU_EQUI].tpcr_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // Replaces the plain read of the bound fields, which by itself would leave the grid and the
    // team showing the previous type.
    read.fill = [this](const Recordset* row) { Tpcr_lee(row); };
    setCodeRead(read);
    Sele_foc(Tpcr_trb);
    Tabi_ord({Tpcr_trb, Nomb_trb, Obse_trb, charges_->grid()});
    resize(900, 520);
}

void FrmTPCR::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Tpcr_trb, Prop_tab(QStringLiteral("TIPOCIRU_PRIN"), QStringLiteral("tpcr_tcg"), action));
    Tpcr_trb->selectAll();
}

// The grid and the team show what is stored even when the outcome keeps the data closed.
void FrmTPCR::Tpcr_lee(const Recordset* row)
{
    // The charges are found by the typed code, while the team below is found by the key of the
    // type.
    QList<ChargeRow> lines;
    for (const ConsumedCharge& c : Cons_lee(Tpcr_trb->text()))
        lines.append({c.kind, c.code, c.name, QString::number(c.quantity)});
    charges_->show(lines);

    // Key 0 is passed for a code that has no type yet. Each item keeps its member's key in the
    // form given by Equi_key, and Grab_frm undoes it with Equi_rgt.
    Cand_lvw(Equi_lvw, Equi_sql(row ? rec.key() : 0), 1, [](QTreeWidgetItem* item, const Recordset& rs) {
        item->setData(0, Qt::UserRole, Equi_key(rs.field(2).toInt()));
    });
    rec.read(row);
}

// Only creating and editing touch the lists; any other action ends once Grab_rec has succeeded. A
// failure in the charges keeps the team from being written, and false is returned.
bool FrmTPCR::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Must come before the sheet is read, so that a cell still being edited counts with its new
    // value.
    charges_->commit();
    const int type = rec.key();
    // Lines of every tab are stored, hidden or not, each under the number of its row.
    const Sheet* sheet = charges_->sheet();
    QList<ConsumedRow> rows;
    for (int r = 1; r <= sheet->lines(); ++r)
        if (!sheet->isBlank(r, ChargesFrame::Name))
            rows.append({r, sheet->text(r, ChargesFrame::Code),
                         static_cast<int>(sheet->amount(r, ChargesFrame::Quantity).toLongLong())});
    QStringList members;
    // Only ticked members are passed on, so removing a tick takes the person out of the usual team
    // at the next save.
    for (int i = 0; i < Equi_lvw->topLevelItemCount(); ++i)
        if (Equi_lvw->topLevelItem(i)->checkState(0) == Qt::Checked)
            members << QString::number(Equi_rgt(Equi_lvw->topLevelItem(i)->data(0, Qt::UserRole).toString()));
    return Cons_grb(type, rows)
           && Cand_grb(QStringLiteral("TIPOCIRU_EQUI"), QStringLiteral("tpcr_rgt"), QString::number(type),
                       QStringLiteral("equi_rgt"), members);
}

} // namespace velmor
