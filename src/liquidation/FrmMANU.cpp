#include "liquidation/FrmMANU.h"

#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/required.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "liquidation/logic/additional.h"
#include "lookups/logic/patientkey.h"
#include "masters/chargesframe.h"
#include "masters/chargesgrid.h"
#include "masters/logic/tariff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

FrmMANU::FrmMANU() : Form(QStringLiteral("FrmMANU"), QStringLiteral("INGRESO DE CARGOS ADICIONALES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});
    Manu_trb = rec.key(addCode(QStringLiteral("Manu_frm"), QStringLiteral("Manu_trb"), QStringLiteral("Nº Ingreso")),
                       QStringLiteral("manu_man"), additional::Kind);
    Manu_trb->setAlignment(Qt::AlignRight);
    Busq_box(Manu_trb, QStringLiteral("MANU"));

    Grid grid(Datos());
    QGroupBox* prof = grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 0, 0);
    auto* profRow = new QHBoxLayout(prof);
    Prof_trb = Show_box(Long_box(Ctrl_new<QLineEdit>(prof, QStringLiteral("Prof_trb")), QStringLiteral("PROFESIO_PRIN"),
                                 QStringLiteral("prof_prf")));
    Nomb_prf = Show_box(Long_box(Ctrl_new<QLineEdit>(prof, QStringLiteral("Nomb_prf")), QStringLiteral("PROFESIO_PRIN"),
                                 QStringLiteral("nomb_prf")));
    profRow->setStretch(1, 1);
    Fech_trb = Show_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 1}));
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 2);
    auto* paciRow = new QHBoxLayout(paci);
    Paci_trb = Long_box(Ctrl_new<QLineEdit>(paci, QStringLiteral("Paci_trb")), QStringLiteral("PACIENTE_PRIN"),
                        QStringLiteral("paci_pac"));
    Nomb_pac = Show_box(Long_box(Ctrl_new<QLineEdit>(paci, QStringLiteral("Nomb_pac")), QStringLiteral("PACIENTE_PRIN"),
                                 QStringLiteral("nomb_pac")));
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    Paci_acc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    paciRow->setStretch(1, 1);
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 3);
    grid.stretch(2);
    grid.stretchRow(1);
    QWidget* main = Page_add(Detalle, QStringLiteral("Detalle(0)"), QStringLiteral("Principal"));
    Grid page(main);
    QGroupBox* actu = page.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 0, 0);
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    actu->setEnabled(false);
    Fech_trb_pres =
        Fech_box(page.field<QLineEdit>(QStringLiteral("Fech_trb_pres"), QStringLiteral("Fecha Prest."), {0, 1}), true);
    Admi_cbx = page.field<QComboBox>(QStringLiteral("Admi_cbx"), QStringLiteral("Admisión Asignada"), {0, 2});
    QGroupBox* prfs = page.frame(QStringLiteral("Prfs_frm"), QStringLiteral("Profesional"), {0, 3}, Lay::Row);
    Prof_cbx = Ctrl_new<QComboBox>(prfs, QStringLiteral("Prof_cbx"));
    QGroupBox* detail =
        page.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalles Adicionales"), {1, 0, 1, 4}, Lay::Stack);
    auto* detaBar = Ctrl_new<QToolBar>(detail, QStringLiteral("Deta_bar"));
    Deta_trb_ = Rich_box(detail, QStringLiteral("Deta_trb"), detaBar);
    Carg_frm = page.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos a Liquidar"), {2, 0, 1, 4}, Lay::Stack);
    Obra_cbx = page.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {3, 0, 1, 2});
    Plan_cbx = page.field<QComboBox>(QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cobertura"), {3, 2, 1, 2});
    Auto_trb = Ctrl_new<QCheckBox>(Carg_frm, QStringLiteral("Auto_trb"), QStringLiteral("Autorizado"));
    charges_ = new ChargesFrame(
        Carg_frm, Obra_cbx, Plan_cbx, [this] { return Codi_cbx(Prof_cbx).text(); },
        QStringLiteral("|<Cargo        |<Detalle") + QString(55, QLatin1Char(' '))
            + QStringLiteral("|>Cant.|Obra|Plan|Prof"));
    // An entry takes up to 64 new lines at one opening, where a clinical voucher takes 16.
    charges_->setEntryRows(64);
    Carg_frm->layout()->addWidget(charges_->tabs());
    Carg_frm->layout()->addWidget(charges_->grid());
    page.stretch(2);
    page.stretchRow(2);

    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    Obra_cbx->setCurrentIndex(-1);
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"));
    Prof_cbx->setCurrentIndex(-1);

    rec.readAlso(QStringLiteral("[MANUALES_PRIN].manu_man as manu_num"));
    CodeRead read = rec.codeRead(Paci_trb);
    read.normalise = [](const QString& typed) { return Manu_och(typed); };
    read.fill = [this](const Recordset* row) { Manu_lee(row); };
    setCodeRead(read);
    // Its cancellation cancels its charges: a cancelled entry is restored before its lines are written.
    Anul_grd(rec);

    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(); });
    connect(Plan_cbx, &QComboBox::activated, this, [this] { charges_->stampPlan(); });
    connect(Prof_cbx, &QComboBox::activated, this, [this] { charges_->stampProfessional(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Paci_trb->text().trimmed().isEmpty())
            FrmPACI::Ver_pac(Paci_trb->text());
    });
    setMasterLookup(Prof_cbx, QStringLiteral("VC"), QStringLiteral("PROF"));
    for (QWidget* w :
         {static_cast<QWidget*>(Manu_trb), static_cast<QWidget*>(Paci_trb), static_cast<QWidget*>(Fech_trb_pres)})
        w->installEventFilter(this);
    Tabi_ord({Manu_trb, Paci_trb, Fech_trb, Obra_cbx, Plan_cbx, Prof_cbx, charges_->grid()});
    resize(twipsToPx(11400), twipsToPx(8000));
}

QStringList FrmMANU::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

void FrmMANU::actionSet(const QString& action)
{
    // The number shown is only a proposal: a new entry takes the next one inside the lock.
    if (action == Act::Nuevo) {
        Manu_trb->setText(Manu_ult(1));
        if (Manu_trb->text().isEmpty())
            Mens_box(additional::NumbersExhausted, MB::Critical);
        else
            leaveChecks();
        return;
    }
    if (Manu_trb->text().trimmed().isEmpty())
        Manu_trb->setText(Manu_ult(0));
    Manu_trb->selectAll();
}

void FrmMANU::Manu_lee(const Recordset* row)
{
    const std::optional<AdditionalRecord> r =
        row ? velmor::Manu_lee(row->text(row->fieldIndex(QStringLiteral("manu_num"))).trimmed()) : std::nullopt;
    if (!Carg_frm->isHidden()) {
        // The first stored line gives the combos; loaded lines keep what they were saved with.
        if (r && !r->lines.isEmpty()) {
            const ChargeRow& first = r->lines.first();
            Sele_cbx(Obra_cbx, first.coverage ? QString::number(first.coverage) : QString());
            FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
            Plan_cbx->setCurrentIndex(-1);
            Sele_cbx(Plan_cbx, first.plan.trimmed());
            Sele_cbx(Prof_cbx, first.professional);
        }
        charges_->show(r ? r->lines : QList<ChargeRow>());
    }
    // The box shows the stored authorisation: a save that leaves it as it is keeps it.
    loadedAuthorised_ = r && r->authorised;
    Auto_trb->setChecked(loadedAuthorised_);
    Paci_trb->setText(r ? r->patient : QString());
    linesPatient_ = r ? r->patient : QString();
    Nomb_pac->setText(r ? r->patientName : QString());
    Deta_trb_->setHtml(r ? r->detailRich : QString());
    Actu_trb_usua->setText(r ? r->savedBy : QString());
    Actu_trb_fech->setText(r && r->savedAt.isValid() ? r->savedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                     : QString());
    const QDate today = seams().now().date();
    Fech_trb->setText((r && r->date.isValid() ? r->date.date() : today).toString(DateShape));
    Fech_trb_pres->setText((r ? r->service : today).toString(DateShape));
    if (r) {
        Prof_trb->setText(r->professional);
        Nomb_prf->setText(r->professionalName);
    } else {
        const auto [code, name] = Manu_prf(par().Urgt_par.toInt());
        Prof_trb->setText(code);
        Nomb_prf->setText(name);
        if (!code.isEmpty()) {
            Sele_cbx(Prof_cbx, code);
            charges_->stampProfessional();
        }
    }
    Admi_lle(r ? Paci_key(r->patient) : 0, r ? r->admission : 0);
}

void FrmMANU::Admi_lle(int patient, int selected)
{
    Llen_cbx(Admi_cbx,
             QStringLiteral("select p.inte_rgt, to_char(d.fech_itd_inic, 'DD/MM/YYYY HH24:MI') from [INTERNAC_PRIN] p "
                            "inner join [INTERNAC_DETA] d on d.inte_rgt = p.inte_rgt where p.anul is Null and "
                            "p.paci_rgt = %1 order by d.fech_itd_inic desc")
                 .arg(patient),
             selected ? QString::number(selected) : QString(), QStringLiteral("<NINGUNA>"));
    if (!selected)
        Admi_cbx->setCurrentIndex(0);
}

void FrmMANU::Paci_val()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    if (!Paci_trb->isEnabled())
        return;
    const QString a = action();
    const QDate on = a == Act::Nuevo || a == Act::Abrir ? seams().now().date() : QDate(1899, 12, 31);
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O"), true, on));
    if (!Nomb_pac->text().trimmed().isEmpty())
        Paci_cob();
}

void FrmMANU::Paci_cob()
{
    const QString a = action();
    if (a == Act::Ver || a == Act::Anular || a == Act::Eliminar)
        return;
    const int patient = Paci_key(Paci_trb->text());
    const Recordset rs = Abre_rst(
        QStringLiteral("select obra_rgt, plan_pac, inte_rgt from [PACIENTE_PRIN] where paci_rgt = %1").arg(patient));
    const bool found = rs.isOpen() && !rs.eof();
    Obra_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Obra_cbx, rs.text(0));
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Plan_cbx, rs.text(1).trimmed());
    // The entry's own patient keeps the stay it holds: after the discharge he has no open one.
    const bool own = Paci_trb->text() == linesPatient_;
    const int stay = own ? Codi_cbx(Admi_cbx).text().toInt() : found ? rs.field(2).toInt() : 0;
    if (!own) {
        charges_->stampCoverage();
        charges_->stampPlan();
        linesPatient_.clear();
    }
    Admi_lle(patient, stay);
}

void FrmMANU::Obra_cbx_Click()
{
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    charges_->stampCoverage();
}

bool FrmMANU::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == Manu_trb || watched == Paci_trb || watched == Fech_trb_pres) && e->type() == QEvent::FocusIn)
        Sele_txt(static_cast<QLineEdit*>(watched));
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e))
        Paci_val();
    return Form::eventFilter(watched, e);
}

bool FrmMANU::Vali_frm(const QString&)
{
    // Every check runs, each painting and telling its own field.
    charges_->commit();
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O")));
    const bool patient = !Nomb_pac->text().trimmed().isEmpty();
    const bool number = !Codi_req(Manu_trb).isEmpty();
    const bool professional = Cbx_req(Prof_cbx);
    const bool plan = Cbx_req(Plan_cbx);
    const bool coverage = Cbx_req(Obra_cbx);
    return patient && number && professional && plan && coverage;
}

bool FrmMANU::Guar_frm(const QString& action)
{
    if (Manu_trb->text().trimmed().isEmpty())
        return false;
    if ((action == Act::Nuevo || action == Act::Abrir) && !Carg_frm->isHidden()) {
        const QList<VoucherChargeLine> lines = charges_->lines();
        if (const int bad = Cant_ctr(lines); bad >= 0) {
            Mens_box(Cant_msg(lines.at(bad)), MB::Critical);
            return false;
        }
        // The entry's own stored lines are in the grid: they are not counted twice.
        const int own = action == Act::Abrir ? Aran_key(additional::Origin, rec.key()) : 0;
        if (Limi_ctr(action, Paci_trb->text(), charges_->grid(), typedDate(Fech_trb_pres), own))
            return false;
    }
    if (Liqu_ctr(action, additional::Origin, Manu_trb->text())) {
        Mens_box(QStringLiteral("Existen Cargos Liquidados !!"), MB::Critical);
        return false;
    }
    return true;
}

bool FrmMANU::Grab_frm(const QString& action)
{
    int key = rec.key();
    if (action == Act::Nuevo) {
        QString number;
        key = Manu_nue(&number);
        if (!key)
            return refuse(additional::NumbersExhausted);
        Manu_trb->setText(number);
    } else if (!key || Manu_key(Manu_trb->text()) != key) {
        // Removed (or renumbered) by another workstation since it was read.
        return refuse(additional::Kind + QStringLiteral(" Inexistente !!"), MB::Exclamation);
    }
    // A liquidation saved since the check before the lock is seen here.
    if (Liqu_ctr(action, additional::Origin, Manu_trb->text()))
        return refuse(QStringLiteral("Existen Cargos Liquidados !!"));
    if (action == Act::Anular)
        return Manu_anu(key);
    if (action == Act::Eliminar)
        return Manu_eli(key);
    if (action == Act::Imprimir)
        return true;
    AdditionalData d;
    d.patient = Paci_trb->text();
    d.professional = Prof_trb->text();
    d.service = typedDate(Fech_trb_pres);
    d.admission = Codi_cbx(Admi_cbx).text().toInt();
    d.detail = plainText(Deta_trb_);
    d.detailRich = richText(Deta_trb_);
    using Authorisation = AdditionalData::Authorisation;
    const bool was = action == Act::Abrir && loadedAuthorised_;
    d.authorisation = Auto_trb->isChecked() == was ? Authorisation::Keep
                      : Auto_trb->isChecked()      ? Authorisation::Stamp
                                                   : Authorisation::Clear;
    d.user = par().Usua_par;
    d.charges = !Carg_frm->isHidden();
    if (d.charges)
        d.lines = charges_->lines();
    return Manu_grb(key, d, action == Act::Abrir);
}

QString FrmMANU::Deta_trb(const QString&) const
{
    return Manu_trb->text() + QStringLiteral(" - ") + Paci_trb->text() + QStringLiteral("  ") + Nomb_pac->text();
}

} // namespace velmor
