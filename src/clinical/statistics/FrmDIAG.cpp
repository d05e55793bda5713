#include "clinical/statistics/FrmDIAG.h"

#include "clinical/statistics/logic/diagnoses.h"
#include "core/recordset.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "masters/chargesframe.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Columns =
    QStringLiteral("|<Cargo        |<Detalle                                                       |>Cant.");

} // namespace

FrmDIAG::FrmDIAG() : Form(QStringLiteral("FrmDIAG"), QStringLiteral("DIAGNÓSTICOS ESTADÍSTICOS"))
{
    Arma_bar({Act::ABM});
    Diag_trb = rec.key(addCode(QStringLiteral("Diag_frm"), QStringLiteral("Diag_trb")), QStringLiteral("diag_dia"),
                       QStringLiteral("Diagnóstico"));
    // The box holds the code the master keeps, so its search gives back that code (the combos of
    // the clinical forms search the key instead).
    setLookup(Diag_trb, [this] { Busq_abr(QString(), Diag_trb, Diag_bus()); });

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_dia"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_dia"), {1, 0});
    QGroupBox* carg = grid.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos Admitidos"), 2, 0);
    // The vouchers' charges grid, without their coverage, plan and professional columns.
    charges_ = new ChargesFrame(carg, nullptr, nullptr, {}, Columns);
    auto* cargLayout = new QVBoxLayout(carg);
    cargLayout->addWidget(charges_->tabs());
    cargLayout->addWidget(charges_->grid());
    grid.stretch(0);

    // Patients and clinical vouchers keep the diagnosis by its key; its charges and symptom
    // lines go with it.
    rec.keyRule(Diag_ref(),
                QStringLiteral("[DIAGNOST_PRIN].diag_rgt,[DIAGNOST_CARG].diag_rgt,[DIAGNOST_SINT].diag_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Diag_lee(row); };
    setCodeRead(read);
    Sele_foc(Diag_trb);
    Tabi_ord({Diag_trb, Nomb_trb, Obse_trb, charges_->grid()});
    resize(760, 520);
}

void FrmDIAG::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Diag_trb, Prop_tab(QStringLiteral("DIAGNOST_PRIN"), QStringLiteral("diag_dia"), action));
    Diag_trb->selectAll();
}

// The grid shows what is stored even when the outcome keeps the data closed.
void FrmDIAG::Diag_lee(const Recordset* row)
{
    QList<ChargeRow> lines;
    for (const AdmittedCharge& c : Diag_car(Diag_trb->text()))
        lines.append({c.kind, c.code, c.name, QString::number(c.quantity)});
    charges_->show(lines);
    rec.read(row);
}

bool FrmDIAG::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    charges_->commit();
    // Lines of every tab are stored, hidden or not, each under the number of its row.
    const Sheet* sheet = charges_->sheet();
    QList<AdmittedRow> rows;
    for (int r = 1; r <= sheet->lines(); ++r)
        if (!sheet->isBlank(r, ChargesFrame::Name))
            rows.append({r, sheet->text(r, ChargesFrame::Code),
                         static_cast<int>(sheet->amount(r, ChargesFrame::Quantity).toLongLong())});
    return Diag_grb(rec.key(), rows);
}

} // namespace velmor
