#include "inpatient/admissions/FrmPROR.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/required.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "inpatient/admissions/logic/extensions.h"
#include "inpatient/beds/logic/reservations.h"
#include "inpatient/detailtext.h"
#include "inpatient/numberbox.h"
#include "inpatient/opening.h"
#include "inpatient/staysheet.h"
#include "lookups/logic/patientkey.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace velmor {

namespace {
const QString Exhausted = QStringLiteral("Se Agotó la Numeración de Prórrogas !!");
const QString Beds = QStringLiteral("PLAZAS_PRIN");
const QString None = QStringLiteral("<NINGUNA>");

// The admissions offered, as "<patient> (<number>)" by their key.
QString admissions(const QString& condition)
{
    return QStringLiteral("select i.inte_rgt, p.nomb_pac || ' (' || i.inte_int || ')' from [INTERNAC_PRIN] i "
                          "inner join [PACIENTE_PRIN] p on p.paci_rgt = i.paci_rgt where %1 order by p.nomb_pac")
        .arg(condition);
}
} // namespace

FrmPROR::FrmPROR() : Form(QStringLiteral("FrmPROR"), QStringLiteral("PRÓRROGAS"))
{
    Arma_bar({Act::ABM});
    Pror_trb = rec.key(addCode(QStringLiteral("Pror_frm"), QStringLiteral("Pror_trb"), QStringLiteral("Nº Prórrog.")),
                       QStringLiteral("pror_prg"), QStringLiteral("Prórroga"));
    Busq_box(Pror_trb, QStringLiteral("PROR"));

    Grid grid(Datos());
    QGroupBox* admi = grid.frame(QStringLiteral("Admi_frm"), QStringLiteral("Admisión"), 0, 0);
    auto* admiRow = new QHBoxLayout(admi);
    Admi_cbx = rec.bind(Ctrl_new<QComboBox>(admi, QStringLiteral("Admi_cbx")), QStringLiteral("inte_rgt"));
    Admi_acc = Ctrl_new<QPushButton>(admi, QStringLiteral("Admi_acc"));
    Admi_acc->setIcon(actionIcon(Act::Ver));
    Paci_cbx = rec.refer(Ctrl_new<QComboBox>(admi, QStringLiteral("Paci_cbx")), QStringLiteral("paci_rgt"),
                         QStringLiteral("PACIENTE_PRIN"), QStringLiteral("paci_rgt"), QStringLiteral("paci_pac"));
    admiRow->setStretch(0, 1);
    admiRow->setStretch(2, 1);
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 1}), true);

    auto* Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 2);
    Grid main(Page_add(Detalle, QStringLiteral("Prin_tab"), QStringLiteral("P&rincipal")));
    ante = Moment::add(*this, main, QStringLiteral("ante"), QStringLiteral("Alta Anterior"), 0, 0);
    egre = Moment::add(*this, main, QStringLiteral("egre"), QStringLiteral("Alta Prorrogada al"), 0, 1);
    ante.date->parentWidget()->setObjectName(QStringLiteral("Alta_frm_ante"));
    egre.date->parentWidget()->setObjectName(QStringLiteral("Alta_frm_egre"));
    QGroupBox* moti = main.frame(QStringLiteral("Moti_frm"), QStringLiteral("Motivo de la Prórroga"), 1, 0, 1, 2);
    Moti_trb = deta.bind(addRich(moti, QStringLiteral("Moti_trb"), QString()), QStringLiteral("moti_pgd_rtfs"));
    keepCase(Moti_trb);
    Deta_trb_ = deta.bind(Deta_add(main, 2, 0, 2), QStringLiteral("deta_pgd_rtfs"));
    qobject_cast<QGroupBox*>(Deta_trb_->parentWidget())->setTitle(QStringLiteral("Detalle General"));
    QGroupBox* dest = main.frame(QStringLiteral("Plaz_frm_dest"), QStringLiteral("Plaza Actual"), 3, 0);
    auto* destRow = new QHBoxLayout(dest);
    Tpld_cbx = deta.bind(Ctrl_new<QComboBox>(dest, QStringLiteral("Tpld_cbx")), QStringLiteral("tpla_rgt"));
    Plad_cbx = deta.bind(Ctrl_new<QComboBox>(dest, QStringLiteral("Plad_cbx")), QStringLiteral("plaz_rgt"));
    Tpla_acc = Ctrl_new<QPushButton>(dest, QStringLiteral("Tpla_acc"));
    Tpla_acc->setIcon(actionIcon(Act::Ver));
    destRow->setStretch(0, 1);
    destRow->setStretch(1, 1);
    QGroupBox* access = main.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos Directos"), 3, 1);
    Hist_acc = Row_add<QPushButton>(access, QStringLiteral("Hist_acc"), QStringLiteral("Historia Clínica"));
    QGroupBox* actu = main.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 4, 0, 1, 2);
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    for (QLineEdit* shown : {Actu_trb_usua, Actu_trb_fech})
        shown->setReadOnly(true);
    main.stretch(1);

    Llen_mae(Tpld_cbx, QStringLiteral("TIPOPLAZ_PRIN"), None, true);
    connect(Admi_cbx, &QComboBox::activated, this, [this] { Admi_cho(); });
    // A new type offers its beds, as the admission does.
    connect(Tpld_cbx, &QComboBox::activated, this, [this] { Plad_lle(QString()); });
    connect(Admi_acc, &QPushButton::clicked, this, [this] {
        if (Codi_cbx(Admi_cbx).isEmpty())
            return;
        const QString number = Rspt_sql(
            QStringLiteral("select inte_int from [INTERNAC_PRIN] where inte_rgt = %1").arg(Codn_cbx(Admi_cbx)));
        Abre_frm(QStringLiteral("FrmADMI"), QStringLiteral("Admi_trb"), number, Act::Ver);
    });
    connect(Hist_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Paci_cbx).isEmpty())
            Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), Codi_cbx(Paci_cbx).text(), Act::Ver);
    });
    connect(this, &Form::confirmed, this, [this](const QString& action) {
        if (action == Act::Nuevo || action == Act::Abrir || action == Act::Imprimir)
            Impr_hoj(QStringLiteral("Disponga la Impresora para Impresión de Prórroga !!"), QStringLiteral("FrmPROR"),
                     velmor::Pror_hoj(printed_, seams().now().date()), QStringLiteral("A:I"));
    });
    Pror_trb->installEventFilter(this);

    for (const char* column : {"fech_prg", "alta", "altabaja"})
        rec.readAlso(QStringLiteral("[PRORROGA_PRIN].%1 as %1_prg").arg(QLatin1String(column)));
    rec.readAlso(QStringLiteral("[PRORROGA_PRIN].inte_rgt as inte_prg"));
    rec.readAlso(QStringLiteral("[PRORROGA_PRIN].paci_rgt as paci_prg"));
    deta.readAlso(QStringLiteral("[PRORROGA_DETA].fech_pgd_ante as fech_pgd_ante"));
    deta.readAlso(QStringLiteral("[PRORROGA_DETA].fech_pgd_fina as fech_pgd_fina"));
    deta.readAlso(QStringLiteral("[PRORROGA_DETA].plaz_rgt as plaz_pgd"));
    rec.join(deta, QStringLiteral("pror_rgt"));
    rec.rule([this](const QString& action, const QString&) -> Baja {
        const QString number = Nume_och(Pror_trb->text());
        const int bed = Codi_cbx(Plad_cbx).text().toInt();
        if (action == Act::Anular)
            return {Pror_lib(number, bed) && Pror_anu(number) ? Baja::Outcome::Done : Baja::Outcome::Failed, {}};
        if (action == Act::Eliminar)
            return {Pror_lib(number, bed) && Pror_eli(number) ? Baja::Outcome::Done : Baja::Outcome::Failed, {}};
        return {};
    });
    setRecord(rec, Admi_cbx);
    CodeRead read = rec.codeRead(Admi_cbx);
    read.normalise = [](const QString& typed) { return Nume_och(typed); };
    read.fill = [this](const Recordset* row) { Pror_lee(row); };
    setCodeRead(read);
    Tabi_ord({Pror_trb, Admi_cbx, Fech_trb, Moti_trb, egre.date, egre.time, Deta_trb_});
    resize(760, 600);
}

void FrmPROR::Plad_lle(const QString& bed)
{
    const QString type = Codn_cbx(Tpld_cbx);
    Plad_cbx->clear();
    if (type != QLatin1String("Null"))
        Llen_mae(Plad_cbx, Beds, QString(), true, QStringLiteral("tpla_rgt = %1").arg(type));
    Plad_cbx->setCurrentIndex(-1);
    if (!bed.isEmpty())
        Sele_cbx(Plad_cbx, bed);
}

void FrmPROR::Pror_lee(const Recordset* row)
{
    // A stored extension keeps its admission; a new one offers the open ones.
    Llen_cbx(
        Admi_cbx,
        row ? admissions(QStringLiteral("i.inte_rgt = %1").arg(row->field(QStringLiteral("inte_prg")).toInt()))
            : admissions(QStringLiteral("i.anul is null and p.inte_rgt is not null and not exists (select 1 "
                                        "from [INTEALTA_PRIN] a where a.inte_rgt = i.inte_rgt and a.anul is null)")),
        QString());
    Admi_cbx->setCurrentIndex(-1);
    Paci_cbx->clear();
    if (row)
        Llen_cbx(Paci_cbx,
                 QStringLiteral("select paci_pac, nomb_pac from [PACIENTE_PRIN] where paci_rgt = %1")
                     .arg(row->field(QStringLiteral("paci_prg")).toInt()),
                 QString());
    rec.read(row);
    Plad_lle(row ? row->text(QStringLiteral("plaz_pgd")) : QString());
    if (!row) {
        const QDateTime now = seams().now();
        Fech_trb->setText(now.date().toString(DateShape));
        ante.show(now);
        egre.show(now);
        Actu_trb_usua->clear();
        Actu_trb_fech->clear();
        return;
    }
    Fech_trb->setText(row->field(QStringLiteral("fech_prg_prg")).toDate().toString(DateShape));
    const QDateTime before = row->field(QStringLiteral("fech_pgd_ante")).toDateTime();
    if (before.isValid())
        ante.show(before);
    else {
        ante.date->clear();
        ante.time->clear();
    }
    egre.show(row->field(QStringLiteral("fech_pgd_fina")).toDateTime());
    Actu_trb_usua->setText(row->text(QStringLiteral("altabaja_prg")));
    const QDateTime saved = row->field(QStringLiteral("alta_prg")).toDateTime();
    Actu_trb_fech->setText(saved.isValid() ? saved.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
}

void FrmPROR::Admi_cho()
{
    if (action() != Act::Nuevo || Codi_cbx(Admi_cbx).isEmpty())
        return;
    Recordset rs = Abre_rst(QStringLiteral("select p.paci_pac, p.nomb_pac, p.plaz_rgt, d.fech_itd_fina, b.tpla_rgt "
                                           "from [INTERNAC_PRIN] i inner join [INTERNAC_DETA] d on d.inte_rgt = "
                                           "i.inte_rgt inner join [PACIENTE_PRIN] p on p.paci_rgt = i.paci_rgt "
                                           "left join [PLAZAS_PRIN] b on b.plaz_rgt = p.plaz_rgt where i.inte_rgt = %1")
                                .arg(Codn_cbx(Admi_cbx)));
    if (!rs.isOpen() || rs.eof())
        return;
    const QDateTime expected = rs.field(3).toDateTime();
    if (expected.isValid()) {
        ante.show(expected);
    } else {
        ante.date->clear();
        ante.time->clear();
    }
    Paci_cbx->clear();
    Agre_cbx(Paci_cbx, rs.text(1), rs.text(0));
    Paci_cbx->setCurrentIndex(0);
    Tpld_cbx->setCurrentIndex(0);
    if (!rs.isNull(4))
        Sele_cbx(Tpld_cbx, rs.text(4));
    Plad_lle(rs.isNull(2) ? QString() : rs.text(2));
}

void FrmPROR::actionSet(const QString& action) { Nume_prp(this, Pror_trb, action, Exhausted, velmor::Pror_ult); }

bool FrmPROR::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Pror_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Pror_trb);
    return Form::eventFilter(watched, e);
}

QStringList FrmPROR::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

bool FrmPROR::Vali_frm(const QString& action)
{
    // Every check runs, each painting and telling its own field.
    bool valid = Form::Vali_frm(action);
    valid = Cbx_req(Admi_cbx) && valid;
    return egre.check() && valid;
}

QString FrmPROR::Deta_trb(const QString&) const
{
    return Pror_trb->text() + QStringLiteral(" - ") + Codi_cbx(Paci_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Paci_cbx);
}

bool FrmPROR::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    Extension e;
    if (writes) {
        e.admission = Codi_cbx(Admi_cbx).text().toInt();
        e.patient = Paci_key(Codi_cbx(Paci_cbx).text());
        e.bed = Codi_cbx(Plad_cbx).text().toInt();
        e.before = ante.value();
        e.after = egre.value();
        // Checked inside the save lock, just before the slots are taken: no other workstation
        // can place a patient in between.
        if (const QString why = Pror_why(e, action == Act::Nuevo); !why.isEmpty())
            return refuse(why);
    }
    if (action == Act::Nuevo) {
        const QString next = velmor::Pror_ult(1);
        if (next.isEmpty())
            return refuse(Exhausted);
        Pror_trb->setText(next);
    }
    if (action == Act::Abrir && !Pror_lib(Nume_och(Pror_trb->text()), e.bed))
        return false;
    if (action != Act::Imprimir && !Grab_rec(rec, action))
        return false;
    printed_ = Nume_och(Pror_trb->text());
    if (!writes)
        return true;
    e.key = rec.key();
    return Pror_grb(e, action == Act::Nuevo, plainText(Moti_trb), plainText(Deta_trb_), par().Usua_par);
}

} // namespace velmor
