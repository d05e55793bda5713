/*
 * Edits one practice: its own row through a bound record, its two detail tabs through helper
 * objects that load and save by the practice code, and a stored template whose presence is tracked
 * by a mark. Prac_lee fills all of them for a code. Vali_frm checks the required fields, and
 * Grab_frm gathers the refusals first and then writes the row, the template, the details and, for
 * a practice marked as a charge, the charge of the same code. A step that fails makes Grab_frm
 * answer false, and the later steps do not run.
 */
#include "masters/FrmPRAC.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "masters/logic/practices.h"
#include "masters/practicelookup.h"
#include "masters/practiceparameters.h"
#include "masters/practicestructure.h"
#include "masters/templatefield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Práctica");

} // namespace

FrmPRAC::FrmPRAC() : Form(QStringLiteral("FrmPRAC"), QStringLiteral("PRÁCTICAS"))
{
    Arma_bar({Act::ABM});
    Prac_trb =
        rec.key(addCode(QStringLiteral("Prac_frm"), QStringLiteral("Prac_trb")), QStringLiteral("prac_pra"), Kind);
    setLookup(Prac_trb, [this] { Busq_abr(QStringLiteral("PRAC"), Prac_trb, QString()); });
    Sele_foc(Prac_trb);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_pra"), {0, 0, 1, 3}, Bind::Required);
    // The name box takes fewer characters than its column: the charge named after the practice
    // keeps no more than its own name holds.
    Long_box(Nomb_trb, QStringLiteral("CARGOS_PRIN"), QStringLiteral("nomb_crg"));
    Comp_cbx = grid.field<QComboBox>(rec, QStringLiteral("Comp_cbx"), QStringLiteral("Complejidad"),
                                     QStringLiteral("comp_pra"), {1, 0});
    Fmpr_cbx = grid.field<QComboBox>(rec, QStringLiteral("Fmpr_cbx"), QStringLiteral("Familia"),
                                     QStringLiteral("fmpr_rgt"), {1, 1});
    QGroupBox* behaviour = grid.frame(QStringLiteral("Comp_frm_trb"), QStringLiteral("Comportamiento"), 1, 2);
    Auto_trb = rec.bind(Row_add<QCheckBox>(behaviour, QStringLiteral("Auto_trb"), QStringLiteral("Autorización")),
                        QStringLiteral("auto_pra"));
    Carg_trb = rec.bind(Row_add<QCheckBox>(behaviour, QStringLiteral("Carg_trb"), QStringLiteral("Cargo")),
                        QStringLiteral("carg_pra"));
    Pres_cbx = grid.field<QComboBox>(rec, QStringLiteral("Pres_cbx"), QStringLiteral("Prestador Principal"),
                                     QStringLiteral("pres_pra"), {2, 0});
    Cost_trb = grid.field<QLineEdit>(rec, QStringLiteral("Cost_trb"), QStringLiteral("Costo Std."),
                                     QStringLiteral("impo_pra"), {2, 1});
    Cost_trb->setAlignment(Qt::AlignRight);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_pra"), {2, 2});

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 3, 0, 1, 3);
    // This page is added first and the structure page second, which gives them tabs 0 and 1.
    Parametros =
        new PracticeParameters(*this, Page_add(Detalle, QStringLiteral("Dete_pag"), QStringLiteral("Determinaciones")));
    QWidget* structure = Page_add(Detalle, QStringLiteral("Estr_pag"), QStringLiteral("Estructura"));
    Plnt_frm = Fram_new(structure, QStringLiteral("Plnt_frm"), QStringLiteral("Plantilla"));
    structure->layout()->addWidget(Plnt_frm);
    // The mark is what ties reading to saving: Plnt_crg sets it from the row and Grab_plnt is
    // given it to decide on the template.
    const TemplateField plantilla = Plnt_fld(Plnt_frm);
    Plnt_trb = plantilla.mark;
    Plnt_acc = plantilla.remove;
    Estructura = new PracticeStructure(*this, structure);
    grid.stretch(2);

    Llen_mae(Comp_cbx, QStringLiteral("COMPLEJI_PRIN"));
    Llen_mae(Fmpr_cbx, QStringLiteral("FAMIPRAC_PRIN"), QString(), true);
    Llen_mae(Pres_cbx, QStringLiteral("PRESTADO_PRIN"), QStringLiteral("<NINGUNO>"));
    // No entry is chosen at the start, whatever filling the lists selected. The complexity is
    // required, so it has to be picked and cannot slip through as the first one listed.
    for (QComboBox* c : {Comp_cbx, Fmpr_cbx, Pres_cbx})
        c->setCurrentIndex(-1);

    // The rule goes by the code, read from the box when the rule runs.
    rec.rule([this](const QString& action, const QString&) { return Prac_baj(action, Prac_trb->text()); });
    // Whether a template is stored, without reading its bytes.
    rec.readAlso(QStringLiteral("coalesce(octet_length([PRACTICA_PRIN].xlts_pra), 0) as plnt_pra"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // The standard fill is replaced because the tabs and the template mark are not bound fields.
    read.fill = [this](const Recordset* row) { Prac_lee(row); };
    setCodeRead(read);

    Tabi_ord({Prac_trb, Nomb_trb, Comp_cbx, Fmpr_cbx, Auto_trb, Carg_trb, Pres_cbx, Cost_trb, Obse_trb,
              Parametros->Dete_lvw, Estructura->Estr_hoj, Estructura->Carg_hoj});
    resize(760, 640);
}

FrmPRAC* FrmPRAC::Ver_pra(const QString& code)
{
    auto* form = new FrmPRAC;
    form->Ver_cod(code);
    return form;
}

void FrmPRAC::Prac_lee(const Recordset* row)
{
    // The detail tabs are read for the code whether the practice exists or not.
    Parametros->load(Prac_trb->text());
    Estructura->load(Prac_trb->text());
    rec.read(row);
    // A Null template has length 0 and leaves the mark off, as does a code without a practice,
    // where row is null. Any stored bytes, say 2048, turn it on.
    Plnt_crg(Plnt_trb, row && row->field(QStringLiteral("plnt_pra")).toInt() > 0);
}

bool FrmPRAC::Vali_frm(const QString&)
{
    // All three are checked, so that each paints its field.
    const bool code = !Prac_fnc(Prac_trb, QString()).isEmpty();
    const bool complexity = Cbx_req(Comp_cbx);
    const bool name = Text_req(Nomb_trb);
    // The results are joined only now. Had the calls been written inside the &&, the first failure
    // would have kept the others from running.
    return code && complexity && name;
}

bool FrmPRAC::Grab_frm(const QString& action)
{
    // A blank code matches no practice: nothing to confirm.
    if (Norm_txt(Prac_trb->text()).isEmpty())
        return false;
    // Actions other than Nuevo and Abrir touch only the record, so the checks and detail saves
    // below are skipped.
    if (action != Act::Nuevo && action != Act::Abrir)
        return Grab_rec(rec, action);
    const QString code = Prac_trb->text();
    // An empty cost is written as 0 into the box itself, before the refusals are collected, so
    // that the check and the save both see a number.
    if (Cost_trb->text().trimmed().isEmpty())
        Cost_trb->setText(QStringLiteral("0"));
    // All three are asked while the list is built, but only the first reason found is told: the
    // record's, then the parameters', then the structure's.
    for (const QString& why : {rec.refusal(), Parametros->refusal(), Estructura->refusal()})
        if (!why.isEmpty())
            return refuse(why);
    // The charge is written last, so what would prevent it is asked now, before any row has
    // changed.
    if (Carg_trb->isChecked()) {
        if (const QString why = Carg_ref(code, Nomb_trb->text()); !why.isEmpty())
            return refuse(why);
    }
    // alte_pra is no bound field: it is derived from the code and set by a second statement, which
    // runs only if the record was saved.
    if (!Grab_rec(rec, action)
        || !Grab_sql(QStringLiteral("update [PRACTICA_PRIN] set alte_pra = %1").arg(Lite_txt(Alte_pra(code)))
                     + rec.where()))
        return false;
    QString why;
    // The template travels as the parameter $1 and is not written into the statement text. An
    // empty reason means that the failure has already been shown.
    if (!Grab_plnt(Plnt_trb, QStringLiteral("update [PRACTICA_PRIN] set xlts_pra=$1") + rec.where(), &why))
        return failed(why);
    if (!Parametros->save(code) || !Estructura->save(code))
        return false;
    // The day comes from seams() and not straight from the system clock, so whatever supplies the
    // clock there also dates the charge.
    if (Carg_trb->isChecked() && !Carg_pra(code, Nomb_trb->text(), seams().now().date(), &why))
        return failed(why);
    return true;
}

// Always answers false, so a caller can tell the reason and leave with one return.
bool FrmPRAC::failed(const QString& why)
{
    // A failed statement has been told already.
    if (!why.isEmpty())
        refuse(why);
    return false;
}

} // namespace velmor
