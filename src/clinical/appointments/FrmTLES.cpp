/*
 * Adds one patient to a waiting list and shows the entries already stored. The constructor rewires
 * the command bar and fills the list; the opener then writes codes and names into the boxes, which
 * it finds by object name. Comm_men_Click turns those codes into record keys and stores the entry,
 * while Espe_bar_Click works on the current row.
 */
#include "clinical/appointments/FrmTLES.h"

#include "clinical/appointments/logic/appointments.h"
#include "clinical/patients/FrmPACI.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/commandbar.h"
#include "framework/listviews.h"
#include "framework/vocabulary.h"
#include "masters/logic/charges.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

FrmTLES::FrmTLES() : Form(QStringLiteral("FrmTLES"), QStringLiteral("LISTA DE ESPERA DE TURNOS"))
{
    Arma_bar({Act::Aceptar});
    // Drops the form's existing connections to this signal, so that a command runs Comm_men_Click
    // alone. It must stay ahead of the connect below, which it would otherwise drop too.
    disconnect(Comm_bar(), &CommandBar::chosen, this, nullptr);
    connect(Comm_bar(), &CommandBar::chosen, this, [this](const QString&) { Comm_men_Click(); });
    setRightsFree(true);

    Datos()->hide();
    QGroupBox* datos = Fram_new(this, QStringLiteral("Para_frm"), QString());
    addToBody(datos);
    Prof_trb = Show_box(addText(datos, QStringLiteral("Prof_trb"), QStringLiteral("Profesional :")));
    Nomb_prf = Show_box(addText(datos, QStringLiteral("Nomb_prf"), QString()));
    Paci_trb = Show_box(addText(datos, QStringLiteral("Paci_trb"), QStringLiteral("Paciente :")));
    Nomb_pac = Show_box(addText(datos, QStringLiteral("Nomb_pac"), QString()));
    // The waiting list's note keeps two characters short of its column.
    Obse_trb = Narr_box(addText(datos, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones :")), 30);

    QGroupBox* list = Fram_new(this, QStringLiteral("Espe_frm"), QString());
    new QVBoxLayout(list);
    Espe_bar = Tool_new(list, QStringLiteral("Espe_bar"), {Act::Ver, Act::Sep, Act::Eliminar},
                        [this](const QString& word) { Espe_bar_Click(word); });
    Espe_lvw = Ctrl_new<QTreeWidget>(list, QStringLiteral("Espe_lvw"));
    Espe_lvw->setRootIsDecorated(false);
    Cols_lvw(Espe_lvw, QStringLiteral("|<Profesional        ||<Paciente              |<Fecha                    "
                                      "|<Observaciones"));
    addToBody(list, 1);
    Espe_lle();
}

void FrmTLES::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // The one command is always at hand: the form has no action cycle.
    Comm_bar()->setFormEnabled(Act::Aceptar, true);
}

void FrmTLES::Espe_lle()
{
    // Cells follow the order of the select: 0 is the entry's key and 2 the patient number, both
    // read by Espe_bar_Click. The inner joins leave out an entry whose patient or professional has
    // no record.
    Espe_lvw->clear();
    for (Recordset rs = Abre_rst(QStringLiteral("select r.trsv_rgt, p.nomb_prf, c.paci_pac, c.nomb_pac, r.fech_tus, "
                                                "r.obse_tus from [TURNOS_RESE] r "
                                                "inner join [PACIENTE_PRIN] c on c.paci_rgt=r.paci_rgt "
                                                "inner join [PROFESIO_PRIN] p on p.prof_rgt=r.prof_rgt "
                                                "order by p.nomb_prf, r.fech_tus, r.trsv_rgt"));
         !rs.eof(); rs.moveNext())
        Agre_lvw(Espe_lvw, {rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5)});
}

void FrmTLES::Comm_men_Click()
{
    // Opened without a patient or professional, the form has nothing to add and stays as it is.
    if (Paci_trb->text().trimmed().isEmpty() || Prof_trb->text().trimmed().isEmpty())
        return;
    const int prof = Prof_key(Prof_trb->text()).toInt();
    const int patient = Paci_key(Paci_trb->text());
    // Both keys are tested first, so Rese_agr never gets a zero. If it returns false the form
    // stays open with the remark still typed.
    if (prof == 0 || patient == 0 || !turnos::Rese_agr(prof, patient, Obse_trb->text()))
        return;
    Cier_frm();
}

void FrmTLES::Espe_bar_Click(const QString& word)
{
    QTreeWidgetItem* row = Espe_lvw->currentItem();
    if (Espe_lvw->topLevelItemCount() == 0 || !row) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Eliminar) {
        turnos::Rese_eli(row->text(0).toInt());
        // Deleting a QTreeWidgetItem also takes it out of its tree, so no refill is needed.
        delete row;
    } else if (word == Act::Ver) {
        FrmPACI::Ver_pac(row->text(2));
    }
}

} // namespace velmor
