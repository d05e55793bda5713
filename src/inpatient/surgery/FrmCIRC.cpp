/*
 * Enters and changes the charges of one surgery. actionSet empties the form and reads the pending
 * surgeries again; choosing one runs Ciru_car, which loads its lines, patient and coverage and
 * sets loaded_, the key on which the save depends. Vali_frm checks the required combos, and
 * Grab_frm runs its guards before handing the lines to Aran_grb. charges_ holds the lines and is
 * stamped when the user changes coverage, plan or professional.
 */
#include "inpatient/surgery/FrmCIRC.h"

#include "clinical/patients/FrmPACI.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/required.h"
#include "framework/vocabulary.h"
#include "inpatient/surgery/logic/surgeries.h"
#include "lookups/logic/patientkey.h"
#include "masters/chargesframe.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {
const QString NoneToCharge = QStringLiteral(
    "No Hay Cirugías para Cargar: se Ofrecen las Autorizadas que Están Pendientes, no las Finalizadas !!");
} // namespace

FrmCIRC::FrmCIRC() : Form(QStringLiteral("FrmCIRC"), QStringLiteral("CARGOS DE CIRUGÍA"))
{
    Arma_bar({Act::Abrir, Act::Ver, Act::Sep, Act::Aceptar});
    Grid head(Inicial_frm());
    Ciru_cbx = head.field<QComboBox>(QStringLiteral("Ciru_cbx"), QStringLiteral("Nº Ingreso"), {0, 0});
    head.stretch(0);
    setEntry(Inicial_frm(), Ciru_cbx);

    Grid grid(Datos());
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), {0, 0}, Lay::Row);
    Paci_trb = Ctrl_new<QLineEdit>(paci, QStringLiteral("Paci_trb"));
    Nomb_pac = Ctrl_new<QLineEdit>(paci, QStringLiteral("Nomb_pac"));
    // Both boxes are for display, but Grab_frm reads the patient's code back from Paci_trb;
    // keeping it disabled keeps that code the one of the loaded surgery.
    Paci_trb->setEnabled(false);
    Nomb_pac->setEnabled(false);
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 1}), true);
    Prof_cbx = grid.field<QComboBox>(QStringLiteral("Prof_cbx"), QStringLiteral("Profesional"), {0, 2});
    Obra_cbx = grid.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {1, 0});
    Plan_cbx = grid.field<QComboBox>(QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cobertura"), {1, 1});
    Pror_cbx = grid.field<QComboBox>(QStringLiteral("Pror_cbx"), QStringLiteral("Profesional Responsable"), {1, 2});
    QGroupBox* carg = grid.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos a Liquidar"), 2, 0, 1, 3);
    auto* cargLayout = new QVBoxLayout(carg);
    // The professional comes through a function, so the frame gets the code chosen at the moment
    // it asks and not the one at construction. The two combos it is given must exist by now.
    charges_ = new ChargesFrame(carg, Obra_cbx, Plan_cbx, [this] { return Codi_cbx(Pror_cbx).text(); });
    cargLayout->addWidget(charges_->tabs());
    cargLayout->addWidget(charges_->grid(), 1);
    grid.stretch(0);

    Llen_cbx(Ciru_cbx, Ciru_pen(), QString());
    Ciru_cbx->setCurrentIndex(-1);
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"));
    Llen_mae(Pror_cbx, QStringLiteral("PROFESIO_PRIN"));
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    for (QComboBox* c : {Prof_cbx, Pror_cbx, Obra_cbx})
        c->setCurrentIndex(-1);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // Ciru_car can set the combos without stamping the lines it has just loaded.
    connect(Ciru_cbx, &QComboBox::activated, this, [this] { Ciru_car(); });
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(); });
    connect(Plan_cbx, &QComboBox::activated, this, [this] { charges_->stampPlan(); });
    connect(Pror_cbx, &QComboBox::activated, this, [this] { charges_->stampProfessional(); });
    setMasterLookup(Pror_cbx, QString(), QStringLiteral("PROF"));
    Tabi_ord({Ciru_cbx, Fech_trb, Obra_cbx, Plan_cbx, Pror_cbx, charges_->grid()});
    resize(820, 600);
}

QStringList FrmCIRC::confirmedActions() const { return {Act::Abrir}; }

void FrmCIRC::actionSet(const QString& action)
{
    // Zero means that no surgery is loaded, and Vali_frm lets nothing be saved in that state. The
    // data area stays disabled until Ciru_car has filled it.
    loaded_ = 0;
    Datos()->setEnabled(false);
    // Read again: a surgery authorised or finished since the form opened comes in or goes.
    Llen_cbx(Ciru_cbx, Ciru_pen(), QString());
    Ciru_cbx->setCurrentIndex(-1);
    charges_->clear();
    if (Ciru_cbx->count() == 0 && (action == Act::Abrir || action == Act::Ver))
        Mens_box(NoneToCharge, MB::Exclamation);
}

void FrmCIRC::Obra_cbx_Click()
{
    // The plans depend on the coverage, so the list is rebuilt and no plan is kept. The stamp
    // comes last, when the combos already show the new state.
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    charges_->stampCoverage();
}

void FrmCIRC::Ciru_car()
{
    const ComboCode code = Codi_cbx(Ciru_cbx);
    if (code.isEmpty())
        return;
    // This call is matched by the one with F after the loading; a return added between the two
    // would skip it.
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
    const SurgeryHead s = Ciru_cab(code.text().toInt());
    loaded_ = s.key;
    // The stored lines are shown as they were saved; the combos take the patient's coverage and
    // plan and the user's professional for what is added or changed now.
    charges_->load(SurgeryOrigin, s.key);
    Paci_trb->setText(s.patient);
    Nomb_pac->setText(s.patientName);
    // The box dates the charges again on a save: it shows the date they were given.
    Fech_trb->setText((charges_->dated().isValid() ? charges_->dated() : s.date).toString(DateShape));
    // A coverage key of 0 stands for none and leaves the combo blank. The order matters: the plans
    // are listed from Obra_cbx, so the coverage is selected first, and the surgery's plan can be
    // picked only once its list is there.
    Sele_cbx(Obra_cbx, s.coverage ? QString::number(s.coverage) : QString());
    if (!s.coverage)
        Obra_cbx->setCurrentIndex(-1);
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    Sele_cbx(Plan_cbx, s.plan);
    // Clearing first means that the professional of the surgery shown before cannot remain when
    // the new code is not in the list.
    Prof_cbx->setCurrentIndex(-1);
    Sele_cbx(Prof_cbx, s.professional);
    Pror_cbx->setCurrentIndex(-1);
    // The join goes from the user to the linked professional, so a user without one gives no row
    // to choose from.
    Sele_cbx(Pror_cbx, Rspt_sql(QStringLiteral("select f.prof_prf from [USUARIOS_PRIN] u join [PROFESIO_PRIN] f "
                                               "on f.prof_rgt = u.prof_rgt where u.usua_rgt = %1")
                                    .arg(Lite_rgt(par().Urgt_par))));
    Acti_vnt(QStringLiteral("F"), QString());
    Datos()->setEnabled(true);
    Obra_cbx->setFocus();
}

bool FrmCIRC::Vali_frm(const QString&)
{
    // This has to come before the save, because Grab_frm takes its lines from charges_.
    charges_->commit();
    // Both combos are checked before the results are joined, so a missing coverage does not keep
    // the plan from being checked.
    const bool coverage = Cbx_req(Obra_cbx);
    const bool plan = Cbx_req(Plan_cbx);
    return loaded_ != 0 && coverage && plan;
}

// For surgery key 57 and patient 1204 the text is 57 - 1204, two blanks and the patient's name.
QString FrmCIRC::Deta_trb(const QString&) const
{
    return QString::number(loaded_) + QStringLiteral(" - ") + Paci_trb->text() + QStringLiteral("  ")
           + Nomb_pac->text();
}

bool FrmCIRC::Grab_frm(const QString& action)
{
    const QList<VoucherChargeLine> lines = charges_->lines();
    // Cant_ctr answers with the position of a line it rejects, and 0 is the first line, so the
    // test is for zero or more; a negative answer lets the save go on.
    if (const int bad = Cant_ctr(lines); bad >= 0)
        return refuse(Cant_msg(lines[bad]), MB::Exclamation);
    // The guards read inside the lock, so that no other workstation changes what they saw.
    const QString number =
        Rspt_sql(QStringLiteral("select ciru_cir from [CIRUGIAS_PRIN] where ciru_rgt = %1").arg(loaded_));
    // This guard takes the surgery's number, not its key, hence the query before it.
    if (Liqu_ctr(action, SurgeryOrigin, number))
        return refuse(QStringLiteral("Existen Cargos Liquidados !!"));
    const int own = Aran_key(SurgeryOrigin, loaded_);
    const QDate date = typedDate(Fech_trb);
    // An empty list means that no limit stands in the way; otherwise only the first message is
    // shown and nothing is written.
    if (const QStringList over = Limi_ctr(action, Paci_trb->text(), charges_->chargeLines(), date, own);
        !over.isEmpty())
        return refuse(over.first(), MB::Exclamation);
    const int patient = Paci_key(Paci_trb->text());
    // An unreadable date goes on as a null value, a valid one as the start of its day. Designated
    // initialisers must follow the order in which the structure declares its fields.
    return Aran_grb({.origin = SurgeryOrigin,
                     .voucher = loaded_,
                     .patient = patient,
                     .date = Lite_fhr(date.isValid() ? QVariant(date.startOfDay()) : QVariant()),
                     .user = par().Usua_par,
                     .authorisedBy = {},
                     .authorisedAt = {}},
                    lines, true);
}

} // namespace velmor
