/*
 * Edits an entry type: its name, area, order, numerator and three texts for the acceptance of an
 * entry. Most boxes are bound to the record and are read and saved with it. The three texts are
 * not: the constructor asks for their columns as extra ones, Tasi_lee shows them, and Tasi_grb
 * stores them once the record is written. They are matched by position throughout, so the order
 * control, initial, final has to stay the same in the constructor, the reading and the save.
 */
#include "accounting/FrmTASI.h"

#include "accounting/logic/entrytypes.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace velmor {

using namespace accounting;

FrmTASI::FrmTASI() : Form(QStringLiteral("FrmTASI"), QStringLiteral("TIPOS DE ASIENTO"))
{
    Arma_bar({Act::ABM});
    Tasi_trb = rec.key(addCode(QStringLiteral("Tasi_frm"), QStringLiteral("Tasi_trb")), QStringLiteral("tasi_tas"),
                       QStringLiteral("Tipo de Asiento Contable"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_tas"), {0, 0, 1, 3}, Bind::Required);
    Area_trb =
        grid.put(new OptionGroup(Datos(), QStringLiteral("Area_frm"), QStringLiteral("Área de Influencia"),
                                 {{QStringLiteral("Area_trb_diar"), QStringLiteral("Diario"), QStringLiteral("D")},
                                  {QStringLiteral("Area_trb_pres"), QStringLiteral("Presupuesto"), QStringLiteral("P")},
                                  {QStringLiteral("Area_trb_resu"), QStringLiteral("Resumen"), QStringLiteral("R")}}),
                 1, 0);
    rec.bind(Area_trb, QStringLiteral("area_tas"));
    // The order is kept as a number: a blank box stores 0, a text that is no whole number is refused.
    Orde_trb = Narr_box(rec.bind(grid.field<QLineEdit>(QStringLiteral("Orde_trb"), QStringLiteral("O.E."), {1, 1}),
                                 QStringLiteral("orde_tas"), Bind::Upper, QStringLiteral("O.E.")),
                        2);
    Nume_cbx = grid.field<QComboBox>(rec, QStringLiteral("Nume_cbx"), QStringLiteral("Numerador"),
                                     QStringLiteral("nume_tas"), {1, 2});
    Llen_mae(Nume_cbx, QStringLiteral("NUMERADO_PRIN"), QStringLiteral("<NINGUNO>"));
    setMasterLookup(Nume_cbx, QStringLiteral("RXDG"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_tas"), {2, 0, 1, 3});

    QGroupBox* acep =
        grid.frame(QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación del Asiento"), 3, 0, 1, 3);
    // Addresses of the members, so that one loop can create each box and store it in its field.
    // Names, labels and TypeScripts follow the same positions.
    QPlainTextEdit** boxes[] = {&Proc_trb_cntr, &Proc_trb_inic, &Proc_trb_fina};
    const char* names[] = {"Proc_trb_cntr", "Proc_trb_inic", "Proc_trb_fina"};
    const char* labels[] = {"Control :", "Inicial :", "Final :"};
    for (int i = 0; i < 3; ++i)
        *boxes[i] = Ctrl_new<QPlainTextEdit>(acep, QLatin1String(names[i]));
    auto* form = new QFormLayout(acep);
    for (int i = 0; i < 3; ++i) {
        (*boxes[i])->setFixedHeight(60);
        form->addRow(QString::fromUtf8(labels[i]), *boxes[i]);
        // arg replaces both places, so a column x is asked for as "[TIPOASIE_PRIN].x as x", the
        // name by which Tasi_lee reads it.
        rec.readAlso(QStringLiteral("[TIPOASIE_PRIN].%1 as %1").arg(QLatin1String(TypeScripts[i])));
    }
    // Checks the order on leaving the box, with 0 decimals allowed: 3 passes, 3.5 does not.
    // Nothing is checked while the form is at rest.
    connect(Orde_trb, &QLineEdit::editingFinished, this, [this] {
        if (atRest())
            return;
        LineField box(Orde_trb);
        Valr_box(box, QStringLiteral("O.E."), 0);
    });
    grid.stretch(2);

    rec.keepAudit();
    // Entries keep their type by its key, the accounting settings of document types by its code;
    // "Anular" only toggles the type.
    rec.rule([this](const QString& action, const QString&) {
        const QString key = Lite_rgt(rec.key());
        // Only a deletion looks for references. The second search, by code instead of key, runs
        // when the first finds nothing, and a finding from either is returned before Baja_gen is
        // reached.
        if (action == Act::Eliminar) {
            Baja held = Baja_ref(key, QStringLiteral("[ASIENTOS_PRIN].tasi_rgt"));
            if (held.outcome == Baja::Outcome::Nothing)
                held = Baja_ref(Lite_txt(Tasi_trb->text()), QStringLiteral("[TIPOCOMP_CONT].tasi_tcc"));
            if (held.outcome != Baja::Outcome::Nothing)
                return held;
        }
        // Reached by the other actions, and by the deletion of a type that neither search found in
        // use.
        return Baja_gen(action, QStringLiteral("[TIPOASIE_PRIN].tasi_rgt"), key, QString());
    });
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // The plain read would leave out the three texts, which are not bound to the record.
    read.fill = [this](const Recordset* row) { Tasi_lee(row); };
    setCodeRead(read);
    Sele_foc(Tasi_trb);
    setLookup(Tasi_trb, [this] { Busq_abr(QStringLiteral("TASI"), Tasi_trb, QString()); });
    Tabi_ord({Tasi_trb, Nomb_trb, Area_trb->buttons().at(0), Area_trb->buttons().at(1), Area_trb->buttons().at(2),
              Orde_trb, Nume_cbx, Obse_trb, Proc_trb_cntr, Proc_trb_inic, Proc_trb_fina});
    resize(640, 560);
}

void FrmTASI::Tasi_lee(const Recordset* row)
{
    rec.read(row);
    // Without a row there is no stored area, so "Diario" is the starting choice.
    if (!row)
        Area_trb->setCode(QStringLiteral("D"));
    QPlainTextEdit* boxes[] = {Proc_trb_cntr, Proc_trb_inic, Proc_trb_fina};
    // A null row empties the boxes; otherwise the texts of the type read before would remain and
    // could be saved under another one.
    for (int i = 0; i < 3; ++i)
        boxes[i]->setPlainText(row ? row->text(QLatin1String(TypeScripts[i])) : QString());
}

bool FrmTASI::Grab_frm(const QString& action)
{
    // Has to come before Grab_rec, which stores what the box holds: a blank order is turned into 0
    // here.
    if (action == Act::Nuevo || action == Act::Abrir)
        Cero_box(Orde_trb);
    // The record is written first because the texts are stored under its key; if it fails, they
    // are left alone.
    if (!Grab_rec(rec, action))
        return false;
    // Other actions do not store the texts, so they end with the record.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    return Tasi_grb(rec.key(),
                    {Proc_trb_cntr->toPlainText(), Proc_trb_inic->toPlainText(), Proc_trb_fina->toPlainText()});
}

} // namespace velmor
