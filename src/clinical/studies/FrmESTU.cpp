/*
 * Enters, opens, authorises, prints, cancels and deletes study requests. The constructor binds
 * controls to two records, the request and its detail row, and leaves practices, history and
 * charges to helper objects. Choosing an action empties the form through actionSet; Estu_lee then
 * fills it from the row found, or from nothing for a new request. Vali_frm and Guar_frm check
 * before Grab_frm writes, and printing waits for the confirmed signal. shownPatient_ runs through
 * these steps: it tells a patient newly typed from the one already on display.
 */
#include "clinical/studies/FrmESTU.h"

#include "clinical/appointments/FrmTURN.h"
#include "clinical/attentions/logic/attentions.h"
#include "clinical/history/logic/historybrowser.h"
#include "clinical/opening.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "clinical/studies/estuhistory.h"
#include "clinical/studies/estulookup.h"
#include "clinical/studies/estupractices.h"
#include "clinical/studies/estuprint.h"
#include "clinical/studies/logic/studies.h"
#include "clinical/studies/logic/studyauth.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/lookups.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "masters/chargesframe.h"
#include "masters/chargesgrid.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace velmor {

namespace {

// The origin under which the charges of these requests are loaded, checked, rewritten and
// cancelled; all the calls must use the same one or they miss each other's lines.
const QString Origin = QStringLiteral("EST");
const QString Kind = QStringLiteral("Solicitud de Estudio");
const QString NumbersExhausted = QStringLiteral("Se Agotó la Numeración de Solicitudes de Estudios !!");
const QString Vencimiento = Act::Vencimiento;
// Index of the history page in Detalle: it must follow the order of the Page_add calls in the
// constructor.
constexpr int HistoryTab = 2;

QDate today() { return seams().now().date(); }
int user() { return par().Urgt_par.toInt(); }

// Gives the frame its layout and returns it for chaining. The layout is not kept in a variable
// because the frame it is built on owns it.
QGroupBox* boxed(QGroupBox* frame, bool horizontal)
{
    if (horizontal)
        new QHBoxLayout(frame);
    else
        new QVBoxLayout(frame);
    return frame;
}

} // namespace

FrmESTU::FrmESTU() : Form(QStringLiteral("FrmESTU"), QStringLiteral("SOLICITUDES DE ESTUDIOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Autorizar, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep,
              Act::Imprimir, Act::Sep, Act::Aceptar});
    Estu_trb = rec.key(addCode(QStringLiteral("Estu_frm"), QStringLiteral("Estu_trb"), QStringLiteral("Nº Solicit.")),
                       QStringLiteral("estu_est"), Kind);
    Estu_trb->setAlignment(Qt::AlignRight);
    Busq_box(Estu_trb, QStringLiteral("ESTU"));

    Grid grid(Datos());
    const QString professionals = QStringLiteral("PROFESIO_PRIN");
    QGroupBox* prof = boxed(grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 0, 0), true);
    Prof_trb = rec.refer(Ctrl_new<QLineEdit>(prof, QStringLiteral("Prof_trb")), QStringLiteral("prof_rgt"),
                         professionals, QStringLiteral("prof_rgt"), QStringLiteral("prof_prf"));
    Nomb_trb_prof = rec.show(Ctrl_new<QLineEdit>(prof, QStringLiteral("Nomb_trb_prof")), QStringLiteral("prof_rgt"),
                             professionals, QStringLiteral("prof_rgt"), QStringLiteral("nomb_prf"));
    Inst_cbx = rec.bind(Ctrl_new<QComboBox>(prof, QStringLiteral("Inst_cbx")), QStringLiteral("inst_rgt"));
    setMasterLookup(Prof_trb, QString(), QStringLiteral("PROF"));

    QGroupBox* paci = boxed(grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 1), true);
    const QString patients = QStringLiteral("PACIENTE_PRIN");
    Paci_trb = rec.refer(Ctrl_new<QLineEdit>(paci, QStringLiteral("Paci_trb")), QStringLiteral("paci_rgt"), patients,
                         QStringLiteral("paci_rgt"), QStringLiteral("paci_pac"));
    Nomb_pac = rec.show(Ctrl_new<QLineEdit>(paci, QStringLiteral("Nomb_pac")), QStringLiteral("paci_rgt"), patients,
                        QStringLiteral("paci_rgt"), QStringLiteral("nomb_pac"));
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));
    Fech_trb = grid.field<QDateEdit>(rec, QStringLiteral("Fech_trb"), QStringLiteral("Fecha"),
                                     QStringLiteral("fech_est"), {0, 2});

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 3);
    grid.stretch(1);

    // "Detalle de Novedades": the practices, the details, the order type, the service and its
    // requirements, the protocol.
    QWidget* news = Page_add(Detalle, QStringLiteral("Detalle(0)"), QStringLiteral("Detalle de Novedades"));
    Grid page(news);
    auto* pracHolder = page.add<QWidget>(QStringLiteral("Prac_frm"), 0, 0, 1, 2);
    new QVBoxLayout(pracHolder);
    pracHolder->layout()->setContentsMargins(0, 0, 0, 0);
    QGroupBox* detaFrm =
        boxed(page.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalles Adicionales"), 1, 0, 2, 1), false);
    Deta_bar = Ctrl_new<QToolBar>(detaFrm, QStringLiteral("Deta_bar"));
    Deta_trb_ = deta.bind(Ctrl_new<QTextEdit>(detaFrm, QStringLiteral("Deta_trb")), QStringLiteral("deta_esd_rtfs"));
    Deta_trb_->setAcceptRichText(true);
    keepCase(Deta_trb_);
    Barr_rtf(Deta_bar, Deta_trb_);
    QGroupBox* tord = boxed(page.frame(QStringLiteral("Tord_frm"), QStringLiteral("Tipo de Solicitud"), 1, 1), false);
    Tord_cbx = rec.bind(Ctrl_new<QComboBox>(tord, QStringLiteral("Tord_cbx")), QStringLiteral("tipo_est"));
    Serv_frm = boxed(page.frame(QStringLiteral("Serv_frm"), QStringLiteral("Servicio de Destino"), 2, 1), false);
    Serv_cbx = rec.bind(Ctrl_new<QComboBox>(Serv_frm, QStringLiteral("Serv_cbx")), QStringLiteral("serv_rgt"));
    QGroupBox* requ =
        boxed(page.frame(QStringLiteral("Requ_frm"), QStringLiteral("Requerimientos del Servicio"), 3, 0), false);
    QGroupBox* prot = boxed(page.frame(QStringLiteral("Prot_frm"), QStringLiteral("Protocolo Asoc."), 3, 1), true);
    // Not bound to the record: Estu_lee fills it from the prot_est column added to the read below.
    Prot_trb = Ctrl_new<QLineEdit>(prot, QStringLiteral("Prot_trb"));
    Prot_trb->setEnabled(false);
    Prot_acc = Ctrl_new<QPushButton>(prot, QStringLiteral("Prot_acc"));
    Prot_acc->setIcon(actionIcon(Act::Ver));
    Prot_acc->setToolTip(QStringLiteral("Ver Protocolo"));
    page.stretch(0);

    QWidget* earlier = Page_add(Detalle, QStringLiteral("Detalle(1)"), QStringLiteral("Histórico de Prácticas"));
    practices_ = new EstuPractices(pracHolder, requ, earlier);
    QWidget* clinical = Page_add(Detalle, QStringLiteral("Detalle(2)"), QStringLiteral("&Historia Clínica"));
    history_ = new EstuHistory(clinical, this, Nomb_pac);
    clinical->layout()->addWidget(history_);

    QWidget* additional = Page_add(Detalle, QStringLiteral("Detalle(3)"), QStringLiteral("A&dicionales"));
    Grid adic(additional);
    QGroupBox* acce = boxed(adic.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos Directos"), 0, 0), true);
    Acci_bar = Tool_new(acce, QStringLiteral("Acci_bar"), {Act::VerComprobante, Vencimiento},
                        [this](const QString& word) { Acci_bot(word); });
    // The two buttons borrow words of the common vocabulary, so only their caption and tip are
    // changed here; Acci_bot still tells them apart by the word.
    for (const auto& [word, caption] :
         {std::pair<QString, QString>{Act::VerComprobante, QStringLiteral("Historia Clínica")},
          std::pair<QString, QString>{Vencimiento, QStringLiteral("Turnos")}})
        if (QAction* a = Acci_bar->findChild<QAction*>(word)) {
            a->setText(caption);
            a->setToolTip(caption);
        }
    Acci_bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Soli_trb = adic.field<QLineEdit>(rec, QStringLiteral("Soli_trb"), QStringLiteral("Solicitante"),
                                     QStringLiteral("soli_est"), {0, 1});
    Epis_cbx = adic.field<QComboBox>(rec, QStringLiteral("Epis_cbx"), QStringLiteral("Episodio"),
                                     QStringLiteral("epis_rgt"), {0, 2});
    QGroupBox* actu = adic.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 0, 3);
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    Actu_trb_fech->setEnabled(false);
    Actu_trb_usua->setEnabled(false);
    // Coverage and plan are not bound to the request: they are taken from the patient and serve as
    // what the charges frame stamps on its lines.
    Obra_cbx = adic.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {1, 0});
    Plan_cbx = adic.field<QComboBox>(QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cobertura"), {1, 1});
    Pres_cbx = adic.field<QComboBox>(rec, QStringLiteral("Pres_cbx"), QStringLiteral("Prestador Asignado"),
                                     QStringLiteral("pres_est"), {1, 2});
    QGroupBox* diag = adic.frame(QStringLiteral("Diag_frm"), QStringLiteral("Diagnóstico"), 1, 3);
    Diag_cbx = rec.bind(addCombo(diag, QStringLiteral("Diag_cbx"), QStringLiteral("Estadístico :")),
                        QStringLiteral("diag_rgt"));
    Diag_trb_pres = rec.bind(addText(diag, QStringLiteral("Diag_trb_pres"), QStringLiteral("Presuntivo :")),
                             QStringLiteral("diag_est_pres"));
    Carg_frm = boxed(adic.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos a Liquidar"), 2, 0, 1, 4), false);
    // The professional is handed over as a function, so the frame gets the code in the box when it
    // asks, not the one at construction.
    charges_ = new ChargesFrame(Carg_frm, Obra_cbx, Plan_cbx, [this] { return Prof_trb->text(); });
    Carg_frm->layout()->addWidget(charges_->tabs());
    Carg_frm->layout()->addWidget(charges_->grid());
    adic.stretch(2);

    Busq_box(Diag_cbx, QStringLiteral("DIAG"));
    Busq_box(Pres_cbx, QStringLiteral("PRST"));

    // Columns read besides the bound ones. Estu_lee asks for them by these aliases, so both places
    // must agree.
    rec.readAlso(QStringLiteral("[ESTUDIOS_PRIN].estu_rgt as estu_key"));
    rec.readAlso(QStringLiteral("[ESTUDIOS_PRIN].paci_rgt as paci_key"));
    rec.readAlso(QStringLiteral("[ESTUDIOS_PRIN].alta as alta_est"));
    rec.readAlso(QStringLiteral("[ESTUDIOS_PRIN].altabaja as altabaja_est"));
    // A subquery in the column list may return one row at most: should a request have several
    // protocols, the limit keeps the one with the lowest key.
    rec.readAlso(QStringLiteral("(select t.prot_prt from [PROTOCOL_PRIN] t where t.estu_rgt = [ESTUDIOS_PRIN].estu_rgt "
                                "order by t.prot_rgt limit 1) as prot_est"));
    rec.join(deta, QStringLiteral("estu_rgt"));
    // Decides what a status change or a deletion does. Any action but deletion goes through
    // Baja_gen, and only if that was done do the charges change too; a failure there makes the
    // whole action fail. Deletion is refused with a reason when Estu_ref finds something that
    // holds the request, and otherwise Estu_bor removes it.
    rec.rule([this](const QString& action, const QString& keyLiteral) -> Baja {
        if (action != Act::Eliminar) {
            const Baja done = Baja_gen(action, QStringLiteral("[ESTUDIOS_PRIN].estu_est"), keyLiteral, QString());
            // The charges follow the request out of billing and back.
            if (done.outcome == Baja::Outcome::Done && !Aran_anu(Origin, rec.key()))
                return {Baja::Outcome::Failed, {}};
            return done;
        }
        if (const QString held = Estu_ref(rec.key()); !held.isEmpty())
            return {Baja::Outcome::Refused, held};
        return Estu_bor(rec.key()) ? Baja{Baja::Outcome::Done, {}} : Baja{Baja::Outcome::Failed, {}};
    });
    setRecord(rec, Paci_trb);
    CodeRead read = rec.codeRead(Paci_trb);
    // A request whose patient is gone is not found.
    const auto byCode = read.sql;
    // The former statement builder is captured by copy and the condition appended to its text,
    // which needs that text to end inside its where clause.
    read.sql = [byCode](const QString& code) {
        return byCode(code)
               + QStringLiteral(
                   " and exists (select 1 from [PACIENTE_PRIN] p where p.paci_rgt = [ESTUDIOS_PRIN].paci_rgt)");
    };
    read.normalise = [](const QString& typed) { return Estu_num(typed); };
    read.fill = [this](const Recordset* row) { Estu_lee(row); };
    setCodeRead(read);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex:
    // selecting in these combos while a request is read does not reload requirements or stamp its
    // stored lines.
    connect(Serv_cbx, &QComboBox::activated, this, [this] { practices_->Serv_lee(Codi_cbx(Serv_cbx).text().toInt()); });
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(true); });
    connect(Plan_cbx, &QComboBox::activated, this, [this] { charges_->stampPlan(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Nomb_pac->text().isEmpty())
            FrmPACI::Ver_pac(Paci_trb->text());
    });
    connect(Prot_acc, &QPushButton::clicked, this, [this] {
        if (!Prot_trb->text().isEmpty())
            Abre_frm(QStringLiteral("FrmPROT"), QStringLiteral("Prot_trb"), Prot_trb->text(), Act::Ver);
    });
    // Ctrl with V, I and G act on the history while its tab is shown, and only then.
    QList<QShortcut*> historyKeys;
    for (const auto& keyWord : {std::pair{Qt::Key_V, QString(Act::Ver)}, std::pair{Qt::Key_I, QString(Act::Imprimir)},
                                std::pair{Qt::Key_G, QString(Act::Guardar)}}) {
        auto* s = new QShortcut(QKeySequence(Qt::CTRL | keyWord.first), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        s->setEnabled(false);
        const QString word = keyWord.second;
        connect(s, &QShortcut::activated, this, [this, word] { history_->Hist_bot(word); });
        historyKeys << s;
    }
    connect(Detalle, &QTabWidget::currentChanged, this, [this, historyKeys](int tab) {
        for (QShortcut* s : historyKeys)
            s->setEnabled(tab == HistoryTab);
        if (tab == HistoryTab)
            history_->Hist_arm();
    });
    connect(this, &Form::confirmed, this, [this] {
        // The printout goes to the target chosen for "Imprimir", after the save lock.
        if (printed_)
            Estu_imp(printed_, true);
        // Cleared so that the next confirmed action does not print this request again.
        printed_ = 0;
    });
    for (QWidget* w : {static_cast<QWidget*>(Estu_trb), static_cast<QWidget*>(Paci_trb),
                       static_cast<QWidget*>(Prof_trb), static_cast<QWidget*>(this)})
        w->installEventFilter(this);

    Llen_mae(Inst_cbx, QStringLiteral("INSTITUC_PRIN"), QStringLiteral("<NINGUNA>"), true);
    Llen_mae(Diag_cbx, QStringLiteral("DIAGNOST_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Llen_mae(Tord_cbx, QStringLiteral("TIPORDEN_PRIN"), QStringLiteral("<NINGUNO>"));
    Llen_mae(Serv_cbx, QStringLiteral("SERVICIO_PRIN"), QString(), true);
    Serv_cbx->setCurrentIndex(-1);
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    Obra_cbx->setCurrentIndex(-1);
    Llen_mae(Pres_cbx, QStringLiteral("PRESTADO_PRIN"), QStringLiteral("<NINGUNO>"));
    Serv_frm->setVisible(Serv_cbx->count() > 1);

    // Locked until Estu_lee finds that the user has no professional of his own; it then opens the
    // code and the institution.
    Prof_trb->setEnabled(false);
    Inst_cbx->setEnabled(false);
    Nomb_trb_prof->setEnabled(false);
    Nomb_pac->setEnabled(false);

    Tabi_ord({Estu_trb, Paci_trb, Fech_trb, Inst_cbx, Prof_trb, practices_->Prac_hoj(), Deta_trb_, Serv_cbx, Tord_cbx,
              practices_->Requ_hoj(), Obra_cbx, Plan_cbx, Pres_cbx});
    resize(twipsToPx(9600), twipsToPx(7200 + 285));
}

FrmESTU::~FrmESTU() = default;

// Estu_ult gets 1 for a new request and 0 for the other actions. An empty answer leaves the box
// empty and is told at once; Grab_frm asks again when a new request is saved.
void FrmESTU::proposeNumber()
{
    Estu_trb->setText(Estu_ult(action() == Act::Nuevo ? 1 : 0));
    if (Estu_trb->text().isEmpty())
        Mens_box(NumbersExhausted, MB::Critical);
}

// Empties all that belongs to the request shown before, so nothing of one patient stays beside the
// next. This comes before the early return, as a form opened on a request must start empty too.
// The exchange drops firstAction_ at the first call, whatever the action, so only that call can
// count as opened from outside.
void FrmESTU::actionSet(const QString& action)
{
    // A form opened on a request by another form reads the number the opener wrote.
    const bool opened = std::exchange(firstAction_, false) && action != Act::Nuevo && !Estu_trb->text().isEmpty();
    shownPatient_.clear();
    practices_->load(0);
    practices_->Hist_lee(0);
    history_->setPatient(QString(), QString());
    charges_->clear();
    Plan_cbx->clear();
    Epis_cbx->clear();
    // Acci_bot disables this button once the appointments are open; choosing an action gives it
    // back.
    if (QAction* turnos = Acci_bar->findChild<QAction*>(Vencimiento))
        turnos->setEnabled(true);
    if (opened)
        return;
    // The number shown is only a proposal: a new request takes the next one inside the lock.
    proposeNumber();
    if (action == Act::Nuevo) {
        if (!Estu_trb->text().isEmpty())
            leaveChecks();
        return;
    }
    Estu_trb->selectAll();
}

void FrmESTU::Estu_lee(const Recordset* row)
{
    // The user's own professional decides the entry: a user without one may type the code and
    // choose the institution, one with free entry gets it in the practices.
    const StudyProfessional own = Prof_est(user());
    if (!own.found) {
        Prof_trb->setEnabled(true);
        Inst_cbx->setEnabled(true);
    } else if (own.freeEntry()) {
        practices_->setFreeEntry();
    }
    const int key = row ? row->field(QStringLiteral("estu_key")).toInt() : 0;
    const int patient = row ? row->field(QStringLiteral("paci_key")).toInt() : 0;
    practices_->load(key);
    // The test is isHidden and not isVisible: a frame on a page that is not in front is invisible,
    // yet not hidden. Only a frame explicitly hidden is skipped.
    if (!Carg_frm->isHidden())
        charges_->load(Origin, key);
    // The stored episode needs the patient's episodes to be chosen from; the coverage and plan
    // serve the lines typed next, the stored lines keep their own.
    Llen_cbx(Epis_cbx, Epis_sql(patient), QString(), QStringLiteral("<NINGUNO>"));
    const StudyPatient p = Paci_est(patient);
    Obra_cbx->setCurrentIndex(-1);
    if (p.found)
        Sele_cbx(Obra_cbx, p.coverage);
    // Loads the plans of the coverage, which must be there before the plan is selected; false
    // leaves the charge lines as stored.
    Obra_cbx_Click(false);
    if (p.found)
        Sele_cbx(Plan_cbx, p.plan);
    rec.read(row);
    if (!row) {
        Fech_trb->setDate(today());
        Deta_trb_->clear();
    }
    const QVariant alta = row ? row->field(QStringLiteral("alta_est")) : QVariant();
    Actu_trb_fech->setText(alta.isNull() ? QString() : alta.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    Actu_trb_usua->setText(row ? row->text(row->fieldIndex(QStringLiteral("altabaja_est"))).trimmed() : QString());
    Prot_trb->setText(row ? row->text(row->fieldIndex(QStringLiteral("prot_est"))).trimmed() : QString());
    // Done after rec.read, which would otherwise overwrite the user's own code.
    if (action() == Act::Nuevo) {
        Prof_trb->setText(own.code);
        Nomb_trb_prof->clear();
    }
    // Empty for a new request, so the first patient typed counts as a change in Paci_val.
    shownPatient_ = row ? Paci_trb->text() : QString();
    practices_->Hist_lee(patient);
    history_->setPatient(shownPatient_, Prof_trb->text());
}

// Runs when the patient box is left. A known patient other than the one shown brings his data in
// through Paci_lee; an unknown one clears the name and leaves the rest.
void FrmESTU::Paci_val()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    if (!Paci_trb->isEnabled())
        return;
    const QString a = action();
    const QDate on = a == Act::Nuevo || a == Act::Abrir ? today() : QDate(1899, 12, 31);
    const QString name = Paci_fnc(Paci_trb, QStringLiteral("O"), true, on);
    Nomb_pac->setText(name);
    // The same patient left again keeps what the request shows: its own diagnosis, episode and
    // the coverage of its lines.
    if (name.isEmpty() || Paci_trb->text() == shownPatient_)
        return;
    Paci_lee(true);
}

// Takes over the diagnosis, coverage, plan, episodes and history of the patient typed. With stamp
// the charge lines follow: the coverage is stamped before the plan, since the plan box is only
// filled and selected after the coverage.
void FrmESTU::Paci_lee(bool stamp)
{
    const int patient = Paci_key(Paci_trb->text());
    const StudyPatient p = Paci_est(patient);
    Sele_cbx(Diag_cbx, p.diagnosis);
    Obra_cbx->setCurrentIndex(-1);
    if (p.found)
        Sele_cbx(Obra_cbx, p.coverage);
    Obra_cbx_Click(stamp);
    if (p.found)
        Sele_cbx(Plan_cbx, p.plan);
    if (stamp)
        charges_->stampPlan();
    Llen_cbx(Epis_cbx, Epis_sql(patient), QString(), QStringLiteral("<NINGUNO>"));
    // From here on, leaving the box with the same code does nothing, so changes made by hand to
    // the diagnosis or the plan survive.
    shownPatient_ = Paci_trb->text();
    practices_->Hist_lee(patient);
    history_->setPatient(shownPatient_, Prof_trb->text());
}

// Reloads the plans and leaves none selected; a caller that knows the plan selects it afterwards.
// stamp is false while a stored request is read.
void FrmESTU::Obra_cbx_Click(bool stamp)
{
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    if (stamp)
        charges_->stampCoverage();
}

// A professional typed by a user who has none: his name, silently nothing for a code of none.
void FrmESTU::Prof_lee()
{
    if (!Prof_trb->isEnabled())
        return;
    Prof_trb->setText(Norm_txt(Prof_trb->text()));
    const QString name = Prof_nom(Prof_trb->text());
    Nomb_trb_prof->setText(name);
    // Vali_frm only tests that the code is not blank, so an unknown one must be removed here to be
    // refused there.
    if (name.isEmpty())
        Prof_trb->clear();
}

void FrmESTU::Acci_bot(const QString& word)
{
    if (word == Act::VerComprobante) {
        if (!Paci_trb->text().isEmpty() || !Nomb_pac->text().isEmpty())
            Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), Paci_trb->text(), Act::Ver);
        return;
    }
    if (word != Vencimiento)
        return;
    // The other form is set up from outside through its controls' object names; a name not found
    // is passed over. Patient name and professional go in before Paci_rfs is called, and the
    // frames are disabled last.
    Form* f = Abre_frm(QStringLiteral("FrmTURN"), QStringLiteral("Paci_trb"), Paci_trb->text(), Act::Ver);
    if (!f)
        return;
    if (auto* name = f->findChild<QLineEdit*>(QStringLiteral("Nomb_pac")))
        name->setText(Nomb_pac->text());
    if (auto* prof = f->findChild<QComboBox*>(QStringLiteral("Prof_cbx")))
        Sele_cbx(prof, Prof_trb->text());
    if (auto* book = qobject_cast<FrmTURN*>(f))
        book->Paci_rfs();
    for (const char* frame : {"Paci_frm", "Cobe_frm", "Efec_frm"})
        if (auto* w = f->findChild<QWidget*>(QLatin1String(frame)))
            w->setEnabled(false);
    // Stays disabled until actionSet runs for the next action.
    if (QAction* turnos = Acci_bar->findChild<QAction*>(Vencimiento))
        turnos->setEnabled(false);
}

// Selects the text of the number and patient boxes on entry, and checks the patient and
// professional codes on leaving if leftByUser confirms it. Nothing is consumed here: each event
// goes on to Form.
bool FrmESTU::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Estu_trb && e->type() == QEvent::FocusIn) {
        if (Estu_trb->text().isEmpty() && !atRest())
            proposeNumber();
        Sele_txt(Estu_trb);
        // A new request's number is the one taken on saving: it is never typed.
        if (action() == Act::Nuevo && Datos()->isEnabled())
            QTimer::singleShot(0, this, [self = QPointer<FrmESTU>(this)] {
                // Runs once the focus event is over, as moving the focus from inside it would
                // interfere with it; by then the form may be gone, which the QPointer shows.
                if (self)
                    self->focusNextChild();
            });
    }
    if (watched == Paci_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Paci_trb);
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e))
        Paci_val();
    if (watched == Prof_trb && e->type() == QEvent::FocusOut && leftByUser(e))
        Prof_lee();
    return Form::eventFilter(watched, e);
}

QStringList FrmESTU::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Autorizar, Act::Anular, Act::Eliminar, Act::Imprimir};
}

bool FrmESTU::Vali_frm(const QString&)
{
    // All three are checked, each telling or painting its own box.
    const bool number = !Estu_fnc(Estu_trb, QString()).isEmpty();
    const bool patient = !Paci_fnc(Paci_trb, QStringLiteral("O")).isEmpty();
    const bool professional = !Prof_trb->text().trimmed().isEmpty();
    return number && patient && professional;
}

// Checks the charges before the save; false stops the action. Quantities and limits concern only
// the two actions that rewrite the lines, settled charges concern them all.
bool FrmESTU::Guar_frm(const QString& action)
{
    // A blank number was told by the validity check: no action goes on with it.
    if (Estu_trb->text().trimmed().isEmpty())
        return false;
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes && !Carg_frm->isHidden()) {
        const QList<VoucherChargeLine> lines = charges_->lines();
        if (const int bad = Cant_ctr(lines); bad >= 0) {
            Mens_box(Cant_msg(lines.at(bad)), MB::Critical);
            return false;
        }
        // The request's own stored lines are in the grid: they are not counted twice.
        const int own = action == Act::Abrir ? Aran_key(Origin, rec.key()) : 0;
        // Here true means stop, the reverse of this method's own result.
        if (Limi_ctr(action, Paci_trb->text(), charges_->grid(), Fech_trb->date(), own))
            return false;
    }
    if (Liqu_ctr(action, Origin, Estu_trb->text())) {
        Mens_box(QStringLiteral("Existen Cargos Liquidados !!"), MB::Critical);
        return false;
    }
    return true;
}

// Writes the request and what hangs from it in a fixed order, each step ending the save with false
// if it fails: number, record, then practices and answers, charges, and last the patient's
// diagnosis. Authorising only adds its mark; printing, cancelling and deleting end after the
// record.
bool FrmESTU::Grab_frm(const QString& action)
{
    if (action == Act::Nuevo) {
        // Taken again at the save: if 120 was proposed and another user has saved it meanwhile,
        // this request becomes 121.
        const QString number = Estu_ult(1);
        if (number.isEmpty())
            return refuse(NumbersExhausted);
        Estu_trb->setText(number);
    }
    // Reset before the writes that can fail, so a failed action leaves no earlier key to print.
    printed_ = 0;
    // The patient it had before this save: saved again for him, it keeps its admission.
    const int stored = action == Act::Abrir ? Vouc_pac(QStringLiteral("EST"), rec.key()) : 0;
    // The stored patient had to be read above because this call overwrites it.
    if (!Grab_rec(rec, action))
        return false;
    const int key = rec.key();
    if (action == Act::Imprimir)
        printed_ = key;
    if (action == Act::Autorizar)
        return Estu_mar(key, par().Usua_par);
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    StudySave s;
    s.request = key;
    s.stored = stored;
    s.service = Codi_cbx(Serv_cbx).text().toInt();
    s.user = par().Usua_par;
    s.detail = Deta_trb_->toPlainText();
    s.practices = practices_->practices();
    s.answers = practices_->answers();
    if (!Estu_grb(s))
        return false;
    // The charges of a hidden frame were not loaded by Estu_lee, so its grid says nothing about
    // the stored lines and must not replace them.
    if (!Carg_frm->isHidden()
        && !Aran_grb({.origin = Origin,
                      .voucher = key,
                      .patient = Paci_key(Paci_trb->text()),
                      .date = Lite_fch(Fech_trb->date()),
                      .user = par().Usua_par,
                      .authorisedBy = {},
                      .authorisedAt = {}},
                     charges_->lines(), action == Act::Abrir))
        return false;
    return Diag_grb(Paci_trb->text(), Codi_cbx(Diag_cbx).text().toInt(), Diag_trb_pres->text());
}

// One line that names the request, such as "125 - P10  NAME": number, patient code and patient
// name.
QString FrmESTU::Deta_trb(const QString&) const
{
    return Estu_trb->text() + QStringLiteral(" - ") + Paci_trb->text() + QStringLiteral("  ") + Nomb_pac->text();
}

} // namespace velmor
