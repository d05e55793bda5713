#include "liquidation/FrmTICK.h"

#include "clinical/appointments/logic/attendance.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "liquidation/logic/tickets.h"
#include "liquidation/tickprint.h"
#include "masters/chargesframe.h"
#include "masters/chargesgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace velmor {

namespace {

const QString AmountMask = QStringLiteral("#####0.00");

QString gridColumns()
{
    return QStringLiteral("|<Cargo") + QString(15, QLatin1Char(' ')) + QStringLiteral("|<Detalle")
           + QString(107, QLatin1Char(' ')) + QStringLiteral("|>Cantidad|Obra|Plan|Prof");
}

QString amountText(const Decimal& d) { return formatNumber(d, AmountMask); }

} // namespace

FrmTICK::FrmTICK() : Form(QStringLiteral("FrmTICK"), QStringLiteral("TICKETS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});
    Tick_trb = rec.key(addCode(QStringLiteral("Tick_frm"), QStringLiteral("Tick_trb"), QStringLiteral("Nº Ticket")),
                       QStringLiteral("tick_tck"), ticket::Kind);
    Tick_trb->setAlignment(Qt::AlignRight);
    Busq_box(Tick_trb, QStringLiteral("TICK"));

    Grid grid(Datos());
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 0, 1, 2);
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

    Espe_cbx = grid.field<QComboBox>(QStringLiteral("Espe_cbx"), QStringLiteral("Especialidad"), {1, 0});
    Prof_cbx = grid.field<QComboBox>(QStringLiteral("Prof_cbx"), QStringLiteral("Profesional Asociado"), {1, 1});
    Obra_cbx = grid.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {2, 0});
    Plan_cbx = grid.field<QComboBox>(QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cob."), {2, 1});

    QGroupBox* carg = grid.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos a Liquidar"), 3, 0, 1, 2);
    auto* cargos = new QVBoxLayout(carg);
    charges_ = new ChargesFrame(
        carg, Obra_cbx, Plan_cbx, [this] { return Codi_cbx(Prof_cbx).text(); }, gridColumns());
    // The ticket takes charges of every kind: the strip is not shown.
    charges_->tabs()->hide();
    Carg_hoj = charges_->grid();
    cargos->addWidget(Carg_hoj, 1);
    charges_->Cose_cal = [this] { Calc_imp(); };
    // The lines are typed for a patient looked up; the "+" search works without one.
    charges_->sheet()->setAdmits([this](int, int) { return !Nomb_pac->text().trimmed().isEmpty(); });

    Impo_trb = Long_box(grid.field<QLineEdit>(QStringLiteral("Impo_trb"), QStringLiteral("Importe"), {4, 0}),
                        QStringLiteral("TICKETS_PRIN"), QStringLiteral("impo_tck"));
    Impo_trb->setAlignment(Qt::AlignRight);
    Fech_trb = grid.field<QDateEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {4, 1});
    Tipo_trb =
        grid.put(new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Movimiento"),
                                 {{QStringLiteral("Tipo_trb(0)"), QStringLiteral("Egreso"), QStringLiteral("-1")},
                                  {QStringLiteral("Tipo_trb(2)"), QStringLiteral("Ingreso"), QStringLiteral("1")}}),
                 5, 0);
    Fpag_cbx = grid.field<QComboBox>(QStringLiteral("Fpag_cbx"), QStringLiteral("Forma de Pago"), {5, 1});
    Comp_trb =
        Long_box(grid.field<QLineEdit>(QStringLiteral("Comp_trb"), QStringLiteral("Comprobante Asociado"), {6, 0}),
                 QStringLiteral("TICKETS_PRIN"), QStringLiteral("comp_tck"));
    Obse_trb = Long_box(grid.field<QLineEdit>(QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"), {6, 1}),
                        QStringLiteral("TICKETS_PRIN"), QStringLiteral("obse_tck"));
    grid.stretch(1);
    grid.stretchRow(3);

    Llen_mae(Fpag_cbx, QStringLiteral("FORMPAGO_PRIN"));
    Fpag_cbx->setCurrentIndex(-1);
    Llen_cbx(Espe_cbx,
             QStringLiteral("select espe_esp, nomb_esp || ' (' || espe_esp || ')' from [ESPECIAL_PRIN] "
                            "where anul is Null order by nomb_esp"),
             QString(), QStringLiteral("<TODAS>"));
    Espe_cbx->setCurrentIndex(0);
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"), QStringLiteral("<NINGUNO>"));
    Prof_cbx->setCurrentIndex(0);
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    Obra_cbx->setCurrentIndex(-1);

    rec.readAlso(QStringLiteral("[TICKETS_PRIN].tick_tck as tick_num"));
    CodeRead read = rec.codeRead(Paci_trb);
    read.normalise = [](const QString& typed) { return Tick_och(typed); };
    read.fill = [this](const Recordset* row) { Tick_lee(row); };
    setCodeRead(read);
    Anul_grd(rec);

    connect(Espe_cbx, &QComboBox::activated, this, [this] { Espe_cbx_Click(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Nomb_pac->text().trimmed().isEmpty())
            FrmPACI::Ver_pac(Paci_trb->text());
    });
    // The ticket is printed once the save is committed.
    connect(this, &Form::confirmed, this, [this] {
        const int key = printing_;
        printing_ = 0;
        if (key)
            Impr_tck(key);
    });
    for (QWidget* w : {static_cast<QWidget*>(Paci_trb), static_cast<QWidget*>(Impo_trb),
                       static_cast<QWidget*>(Comp_trb), static_cast<QWidget*>(Tick_trb)})
        w->installEventFilter(this);
    Tabi_ord({Tick_trb, Paci_trb, Espe_cbx, Prof_cbx, Carg_hoj, Impo_trb, Fech_trb, Tipo_trb->buttons()[0],
              Tipo_trb->buttons()[1], Fpag_cbx, Comp_trb, Obse_trb});
    resize(twipsToPx(10500), twipsToPx(7500));
}

QStringList FrmTICK::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

void FrmTICK::actionSet(const QString& action)
{
    printing_ = 0;
    // A cleared form filters the professionals by no speciality again.
    if (Espe_cbx->currentIndex() < 0)
        Espe_cbx->setCurrentIndex(0);
    // The number shown is only a proposal: a new ticket takes the next one inside the lock.
    if (action == Act::Nuevo) {
        Tick_trb->setText(Tick_ult(1));
        if (Tick_trb->text().isEmpty())
            Mens_box(ticket::NumbersExhausted, MB::Critical);
        else
            leaveChecks();
        return;
    }
    if (Tick_trb->text().trimmed().isEmpty())
        Tick_trb->setText(Tick_ult(0));
    Tick_trb->selectAll();
}

void FrmTICK::Tick_lee(const Recordset* row)
{
    const std::optional<TicketRecord> t =
        row ? velmor::Tick_lee(row->text(row->fieldIndex(QStringLiteral("tick_num"))).trimmed()) : std::nullopt;
    if (t) {
        QList<ChargeRow> lines = t->lines;
        charges_->show(lines);
    } else {
        charges_->clear();
    }
    Paci_trb->setText(t ? t->patient : QString());
    Nomb_pac->setText(t ? t->patientName : QString());
    Prof_cbx->setCurrentIndex(0);
    if (t && !t->professional.isEmpty())
        Sele_cbx(Prof_cbx, t->professional);
    Comp_trb->setText(t ? t->voucher : QString());
    Obse_trb->setText(t ? t->notes : QString());
    Fech_trb->setDate(t && t->date.isValid() ? t->date : seams().now().date());
    Tipo_trb->setCode(t ? QString::number(t->direction) : QStringLiteral("1"));
    Sele_cbx(Fpag_cbx, t ? t->payForm : QStringLiteral("E"));
    Impo_trb->setText(amountText(t ? t->amount : Decimal()));
}

namespace {

// The save looks the patient up again, telling why, and refuses the ticket as incomplete: the
// box keeps the error colour but not the mark that would stop the save before that check.
void unmark(QLineEdit* box)
{
    if (refusalOf(box).isEmpty())
        return;
    Colr_fnd(box, normalColor());
    Colr_fnd(box, ErrorColor);
}

} // namespace

void FrmTICK::Paci_val()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    if (!Paci_trb->isEnabled())
        return;
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O"), true));
    unmark(Paci_trb);
    if (!Nomb_pac->text().trimmed().isEmpty())
        Obra_pac();
}

void FrmTICK::Obra_pac()
{
    const Recordset rs = Abre_rst(QStringLiteral("select obra_rgt, plan_pac from [PACIENTE_PRIN] where paci_pac = %1")
                                      .arg(Lite_txt(Paci_trb->text())));
    const bool found = rs.isOpen() && !rs.eof();
    Obra_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Obra_cbx, rs.text(0));
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Plan_cbx, rs.text(1).trimmed());
}

void FrmTICK::Espe_cbx_Click()
{
    const QString kept = Codi_cbx(Prof_cbx).text();
    const QString speciality = Codi_cbx(Espe_cbx).text();
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"), QStringLiteral("<NINGUNO>"), false,
             speciality.isEmpty() ? QString() : QStringLiteral("espe_prf = %1").arg(Lite_txt(speciality)));
    Prof_cbx->setCurrentIndex(kept.isEmpty() ? 0 : -1);
    if (!kept.isEmpty())
        Sele_cbx(Prof_cbx, kept);
}

// The professional's fixed co-payment for the plan, or else the lines' co-payment; a computed
// amount cannot be typed over.
void FrmTICK::Calc_imp()
{
    const Decimal amount = Cose_cal(Codi_cbx(Prof_cbx).text(), Codi_cbx(Obra_cbx).text().toInt(),
                                    Codi_cbx(Plan_cbx).text(), charges_->chargeLines());
    Impo_trb->setText(amountText(amount));
    Impo_trb->setReadOnly(!amount.isZero());
}

bool FrmTICK::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == Tick_trb || watched == Paci_trb || watched == Comp_trb || watched == Impo_trb)
        && e->type() == QEvent::FocusIn)
        Sele_txt(static_cast<QLineEdit*>(watched));
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e)) {
        Paci_val();
        // Left for the save's neutral list: the save goes on with this look-up, told once.
        patientLooked_ = QApplication::focusWidget() == Situacion();
    }
    if (watched == Impo_trb && e->type() == QEvent::FocusOut) {
        LineField box(Impo_trb);
        if (const std::optional<Decimal> v =
                Valr_col(box, QStringLiteral("Importe"), QStringLiteral("TICKETS_PRIN"), QStringLiteral("impo_tck")))
            Impo_trb->setText(v->isZero() ? QString() : amountText(*v));
    }
    return Form::eventFilter(watched, e);
}

TicketData FrmTICK::data() const
{
    TicketData t;
    t.patient = Paci_trb->text();
    t.professional = Codi_cbx(Prof_cbx).text();
    t.date = Fech_trb->date();
    t.direction = Tipo_trb->code() == QLatin1String("-1") ? -1 : 1;
    t.payForm = Codi_cbx(Fpag_cbx).text();
    t.amount = typedNumber(Impo_trb->text()).value_or(Decimal());
    t.voucher = Comp_trb->text();
    t.notes = Obse_trb->text();
    t.user = par().Usua_par;
    t.lines = charges_->lines();
    return t;
}

bool FrmTICK::Vali_frm(const QString&)
{
    // Every check runs, each painting and telling its own field.
    charges_->commit();
    if (!std::exchange(patientLooked_, false)) {
        Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O")));
        unmark(Paci_trb);
    }
    const bool patient = !Nomb_pac->text().trimmed().isEmpty();
    const bool payForm = Cbx_req(Fpag_cbx);
    const bool number = !Codi_req(Tick_trb).isEmpty();
    // The amount read as it was left; one refused then stops the save here too.
    const bool amount = Nume_ref(Impo_trb->text(), QStringLiteral("Importe"), QStringLiteral("TICKETS_PRIN"),
                                 QStringLiteral("impo_tck"))
                            .isEmpty()
                        && !typedNumber(Impo_trb->text()).value_or(Decimal()).isNegative();
    return patient && payForm && number && amount;
}

bool FrmTICK::Guar_frm(const QString& action)
{
    if (Tick_trb->text().trimmed().isEmpty())
        return false;
    if (action == Act::Nuevo || action == Act::Abrir) {
        if (const QString why = Tick_ref(data()); !why.isEmpty()) {
            Mens_box(why, MB::Exclamation);
            return false;
        }
    }
    return true;
}

bool FrmTICK::Grab_frm(const QString& action)
{
    printing_ = 0;
    int key = rec.key();
    if (action == Act::Nuevo) {
        QString number;
        key = Tick_nue(&number);
        if (!key)
            return refuse(ticket::NumbersExhausted);
        Tick_trb->setText(number);
    } else if (!key || Tick_key(Tick_trb->text()) != key) {
        // Removed by another workstation since it was read.
        return refuse(ticket::Kind + QStringLiteral(" Inexistente !!"), MB::Exclamation);
    }
    if (action == Act::Anular)
        return Tick_anu(key);
    if (action == Act::Eliminar)
        return Tick_eli(key);
    if (action != Act::Imprimir && !Tick_grb(key, data(), action == Act::Abrir))
        return false;
    printing_ = key;
    return true;
}

QString FrmTICK::Deta_trb(const QString&) const { return Tick_trb->text() + QStringLiteral(" - ") + Nomb_pac->text(); }

} // namespace velmor
