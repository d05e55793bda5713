/*
 * Records admissions: the patient, the stay and its bed, the coverage and the charges to settle.
 * Reading a number runs Admi_lee, which fills the lists before it selects in them; leaving the
 * patient box runs Paci_cho, which may bring in the patient's own coverage. Saving runs Grab_frm,
 * where the order counts: the bed is given back, the checks run, the record is written, and the
 * rest follows under its key. Printing waits for the form's confirmed signal, with printed_
 * carrying the number from the save to it.
 */
#include "inpatient/admissions/FrmADMI.h"

#include "admin/dispatch.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/messages.h"
#include "framework/notespanel.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "inpatient/admissions/logic/admissions.h"
#include "inpatient/beds/logic/reservations.h"
#include "inpatient/numberbox.h"
#include "inpatient/opening.h"
#include "lookups/logic/patientkey.h"
#include "masters/chargesframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Exhausted = QStringLiteral("Se Agotó la Numeración de Admisiones !!");

} // namespace

FrmADMI::FrmADMI() : Form(QStringLiteral("FrmADMI"), QStringLiteral("ADMISIONES"))
{
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});
    Admi_trb = rec.key(addCode(QStringLiteral("Admi_frm"), QStringLiteral("Admi_trb"), QStringLiteral("Nº Admis.")),
                       QStringLiteral("inte_int"), QStringLiteral("Admisión"));
    // Holds the admission's internal key, while Admi_trb shows the number the user types. It is
    // empty for a new admission.
    Admi_rgx = Hide_box(Inicial_frm(), QStringLiteral("Admi_rgx"));
    Busq_box(Admi_trb, QStringLiteral("INTE"));

    Grid grid(Datos());
    Prof_cbx = rec.refer(grid.field<QComboBox>(QStringLiteral("Prof_cbx"), QStringLiteral("Profesional"), {0, 0}),
                         QStringLiteral("prof_rgt"), QStringLiteral("PROFESIO_PRIN"), QStringLiteral("prof_rgt"),
                         QStringLiteral("prof_prf"));
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 1}), true);
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 2, 1, 2);
    auto* paciRow = new QHBoxLayout(paci);
    const QString patients = QStringLiteral("PACIENTE_PRIN");
    Paci_trb = rec.refer(Ctrl_new<QLineEdit>(paci, QStringLiteral("Paci_trb")), QStringLiteral("paci_rgt"), patients,
                         QStringLiteral("paci_rgt"), QStringLiteral("paci_pac"));
    Nomb_pac = rec.show(Ctrl_new<QLineEdit>(paci, QStringLiteral("Nomb_pac")), QStringLiteral("paci_rgt"), patients,
                        QStringLiteral("paci_rgt"), QStringLiteral("nomb_pac"));
    // Shown for the patient chosen and not typed: the code fills it from the patient's number.
    Nomb_pac->setEnabled(false);
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    Paci_acc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // a button beside the patient, not a bar
    paciRow->setStretch(1, 1);
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 4);
    grid.stretch(3);

    // ---- "P&rincipal" ----
    QWidget* principal = Page_add(Detalle, QStringLiteral("Prin_tab"), QStringLiteral("P&rincipal"));
    Grid pg(principal);
    Grid period(pg.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período de Residencia"), 0, 0));
    ingr = Moment::add(*this, period, QStringLiteral("ingr"), QStringLiteral("Desde :"), 0, 0);
    egre = Moment::add(*this, period, QStringLiteral("egre"), QStringLiteral("Hasta :"), 1, 0);
    Tint_trb =
        rec.bind(pg.put(new OptionGroup(principal, QStringLiteral("Tint_frm"), QStringLiteral("Tipo de Admisión"),
                                        {{"Tint_trb(0)", "Internación", "I"}, {"Tint_trb(1)", "Ambulatorio", "A"}}),
                        1, 0),
                 QStringLiteral("tint_int"));
    // Not bound to the record. Tint_cho sets it from the type of admission, and Grab_frm reads it
    // to decide whether the bed is occupied.
    Disp_trb = Row_add<QCheckBox>(Tint_trb, QStringLiteral("Disp_trb"), QStringLiteral("Activa Dispon. ?"));
    QGroupBox* resp = pg.frame(QStringLiteral("Resp_frm"), QStringLiteral("Responsables"), 2, 0);
    Resp_trb_prof = deta.bind(addText(resp, QStringLiteral("Resp_trb_prof"), QStringLiteral("Profesional :")),
                              QStringLiteral("resp_itd_prof"));
    Resp_trb_nomb = deta.bind(addText(resp, QStringLiteral("Resp_trb_nomb"), QStringLiteral("Acompaña :")),
                              QStringLiteral("resp_itd_nomb"));
    Resp_trb_domi = deta.bind(addText(resp, QStringLiteral("Resp_trb_domi"), QStringLiteral("Domicilio :")),
                              QStringLiteral("resp_itd_domi"));
    QGroupBox* diag =
        pg.frame(QStringLiteral("Diag_frm"), QStringLiteral("Diagnóstico de Admisión"), {0, 1, 1, 1}, Lay::Stack);
    // The bound column keeps the formatted text; Grab_frm passes the plain text along separately.
    Diag_trb = deta.bind(Rich_box(diag, QStringLiteral("Diag_trb")), QStringLiteral("diag_itd_rtfs"));
    Diag_trb->setMinimumHeight(70);
    QGroupBox* cons =
        pg.frame(QStringLiteral("Deta_frm"), QStringLiteral("Consideraciones Generales"), {1, 1, 2, 1}, Lay::Stack);
    Deta_bar = Ctrl_new<QToolBar>(cons, QStringLiteral("Deta_bar"));
    Deta_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Deta_trb_ = deta.bind(Rich_box(cons, QStringLiteral("Deta_trb"), Deta_bar), QStringLiteral("deta_itd_rtfs"));
    Deta_trb_->setMinimumHeight(70);
    pg.stretch(1);

    // ---- "A&dicionales" ----
    Grid ag(Page_add(Detalle, QStringLiteral("Adic_tab"), QStringLiteral("A&dicionales")));
    Obra_cbx = ag.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {0, 0});
    Plan_cbx = ag.field<QComboBox>(QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cobertura"), {0, 1});
    Epis_cbx = ag.field<QComboBox>(rec, QStringLiteral("Epis_cbx"), QStringLiteral("Episodio"),
                                   QStringLiteral("epis_rgt"), {0, 2});
    auto* cargos = ag.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos a Liquidar"), 1, 0, 1, 3);
    Carg_frm = cargos;
    auto* cargosColumn = new QVBoxLayout(cargos);
    // The professional is asked for through a function, so the frame gets the one chosen at that
    // moment and not the one at construction.
    charges_ = new ChargesFrame(cargos, Obra_cbx, Plan_cbx, [this] { return Codi_cbx(Prof_cbx).text(); });
    cargosColumn->addWidget(charges_->tabs());
    cargosColumn->addWidget(charges_->grid(), 1);
    QGroupBox* diagnoses = ag.frame(QStringLiteral("Diag_frm_esta"), QStringLiteral("Diagnóstico"), 2, 0);
    Diag_trb_pres = rec.bind(addText(diagnoses, QStringLiteral("Diag_trb_pres"), QStringLiteral("Presuntivo :")),
                             QStringLiteral("diag_int_pres"));
    Diag_cbx = rec.refer(addCombo(diagnoses, QStringLiteral("Diag_cbx"), QStringLiteral("Estadístico :")),
                         QStringLiteral("diag_rgt"), QStringLiteral("DIAGNOST_PRIN"), QStringLiteral("diag_rgt"),
                         QStringLiteral("diag_dia"));
    QGroupBox* dest = ag.frame(QStringLiteral("Plaz_frm_dest"), QStringLiteral("Plaza de Destino"), 2, 1);
    Plaz_frm_dest = dest;
    auto* destRow = new QHBoxLayout(dest);
    Tpld_cbx = deta.bind(Ctrl_new<QComboBox>(dest, QStringLiteral("Tpld_cbx")), QStringLiteral("tpla_rgt"));
    Plad_cbx = deta.bind(Ctrl_new<QComboBox>(dest, QStringLiteral("Plad_cbx")), QStringLiteral("plaz_rgt"));
    Tpla_acc = Ctrl_new<QPushButton>(dest, QStringLiteral("Tpla_acc"));
    Tpla_acc->setIcon(actionIcon(Act::Ver));
    Tpla_acc->setToolTip(QStringLiteral("Ver Disponibilidad"));
    destRow->setStretch(1, 1);
    QGroupBox* acce = ag.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos Directos"), 2, 2);
    Hist_acc = Row_add<QPushButton>(acce, QStringLiteral("Hist_acc"), QStringLiteral("Historia Clínica"));
    QGroupBox* actu = ag.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 3, 2);
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    for (QLineEdit* shown : {Actu_trb_usua, Actu_trb_fech})
        shown->setReadOnly(true);
    ag.stretch(0);

    // ---- "Mensajería" ----
    QWidget* mensajeria = Page_add(Detalle, QStringLiteral("Mens_tab"), QStringLiteral("Mensajería"));
    auto* mens = Ctrl_new<QGroupBox>(mensajeria, QStringLiteral("Mens_frm"));
    Mens_frm = mens;
    mens->setTitle(QStringLiteral("Mensajería"));
    // The key is read from the hidden box when it is needed; an empty box gives 0.
    auto* notes = new NotesPanel(mens, QStringLiteral("ADM"), [this] { return Admi_rgx->text().toInt(); });
    Mens_lvw = notes->Mens_lvw;
    Mens_trb = notes->Mens_trb;

    // The lists are filled before an admission is read, as a combo can select only what it already
    // holds.
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"));
    Llen_mae(Diag_cbx, QStringLiteral("DIAGNOST_PRIN"), QStringLiteral("<NINGUNO>"));
    Llen_mae(Tpld_cbx, QStringLiteral("TIPOPLAZ_PRIN"), QStringLiteral("<NINGUNA>"), true);
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), {}, true);
    Busq_box(Diag_cbx, QStringLiteral("DIAG"));

    Tint_trb->onChange([this](const QString& code) { Tint_cho(code); });
    // The destination bed is offered only while the box is ticked.
    connect(Disp_trb, &QCheckBox::toggled, this, [this](bool on) { Plaz_frm_dest->setVisible(on); });
    connect(Tpld_cbx, &QComboBox::activated, this, [this] { Tpla_cho(); });
    // The activated signal comes from a choice of the user and not from code that sets the index.
    // Loading an admission therefore leaves its saved charges alone, and Leer_pac has to stamp the
    // lines itself.
    connect(Obra_cbx, &QComboBox::activated, this, [this] {
        FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
        // The plans listed now belong to the new coverage, so none is taken as chosen until the
        // user picks one.
        Plan_cbx->setCurrentIndex(-1);
        charges_->stampCoverage();
    });
    connect(Plan_cbx, &QComboBox::activated, this, [this] { charges_->stampPlan(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Paci_trb->text().trimmed().isEmpty())
            FrmPACI::Ver_pac(Paci_trb->text());
    });
    connect(Hist_acc, &QPushButton::clicked, this, [this] {
        if (!Nomb_pac->text().isEmpty())
            Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), Paci_trb->text(), Act::Ver);
    });
    connect(Tpla_acc, &QPushButton::clicked, this, [this] {
        const QString type = Rspt_sql(
            QStringLiteral("select tpla_tpl from [TIPOPLAZ_PRIN] where tpla_rgt = %1").arg(Codn_cbx(Tpld_cbx)));
        // An empty answer, as when no type matches the key chosen, opens no calendar.
        Form* calendar = type.isEmpty() ? nullptr : newForm(QStringLiteral("FrmCDIS"));
        if (!calendar)
            return;
        if (auto* combo = calendar->findChild<QComboBox*>(QStringLiteral("Tpla_cbx")))
            Sele_cbx(combo, type);
        Most_frm(calendar);
    });
    for (QWidget* w : {static_cast<QWidget*>(Admi_trb), static_cast<QWidget*>(Paci_trb)})
        w->installEventFilter(this);

    // The prefix keeps these apart from columns of the same name elsewhere in the joined row.
    // Admi_lee reads them back with the same prefix, so a column it needs must be added here
    // first.
    for (const char* column : {"inte_rgt", "paci_rgt", "fech_int", "alta", "altabaja"})
        rec.readAlso(QStringLiteral("[INTERNAC_PRIN].%1 as admi_%1").arg(QLatin1String(column)));
    for (const char* column : {"plaz_rgt", "fech_itd_inic", "fech_itd_fina"})
        rec.readAlso(QStringLiteral("[INTERNAC_DETA].%1 as admi_%1").arg(QLatin1String(column)));
    // The header and its detail are read and written as one record, tied by the admission's key.
    rec.join(deta, QStringLiteral("inte_rgt"));
    // Cancelling and deleting are carried out by the admission functions. Their text tells the two
    // ways of not succeeding apart: a reason given is a refusal to show, and none means that the
    // operation failed.
    rec.rule([this](const QString& action, const QString&) -> Baja {
        QString why;
        const QString number = Admi_trb->text();
        const bool done = action == Act::Anular ? Admi_anu(number, &why) : Admi_eli(number, &why);
        if (done)
            return {Baja::Outcome::Done, {}};
        return {why.isEmpty() ? Baja::Outcome::Failed : Baja::Outcome::Refused, why};
    });
    setRecord(rec, Paci_trb);
    CodeRead read = rec.codeRead(Paci_trb);
    // The typed number is brought to its stored form before it is looked up.
    read.normalise = [](const QString& typed) { return Nume_och(typed); };
    read.fill = [this](const Recordset* row) { Admi_lee(row); };
    setCodeRead(read);
    connect(this, &Form::confirmed, this, [this] {
        // The number is taken out and cleared before printing starts, so a further signal does not
        // print the same admission again. It is empty when the last action wrote or asked for no
        // sheet.
        if (!printed_.isEmpty())
            Impr_int(std::exchange(printed_, QString()));
    });

    QList<QWidget*> order{Admi_trb,  Paci_trb,  Fech_trb,  Diag_trb,      ingr.date,     ingr.time,
                          egre.date, egre.time, Deta_trb_, Resp_trb_prof, Resp_trb_nomb, Resp_trb_domi,
                          Obra_cbx,  Plan_cbx,  Diag_cbx,  Diag_trb_pres, Tpld_cbx,      Plad_cbx};
    Tabi_ord(order);
    resize(980, 680);
}

void FrmADMI::Tint_cho(const QString& code)
{
    const bool inpatient = code == Inpatient;
    Disp_trb->setEnabled(inpatient);
    Disp_trb->setChecked(inpatient);
    // Set directly as well as through the check box, whose toggled signal stays silent when its
    // state does not change: with the box already clear, choosing Ambulatorio would otherwise not
    // be certain to hide the frame.
    Plaz_frm_dest->setVisible(inpatient);
}

// Beds depend on the type of bed, so the list must be refilled after each change of type and
// before a bed is selected.
void FrmADMI::Tpla_cho()
{
    Llen_mae(Plad_cbx, QStringLiteral("PLAZAS_PRIN"), QStringLiteral("<NINGUNA>"), true,
             QStringLiteral("tpla_rgt = %1").arg(Codn_cbx(Tpld_cbx)));
}

void FrmADMI::Admi_lee(const Recordset* row)
{
    Mens_lvw->clear();
    Mens_trb->clear();
    // A new admission has no key yet for notes to hang on.
    Mens_frm->setEnabled(action() != Act::Nuevo);
    // The grid shows the lines as they were saved, with their own coverage, plan and professional.
    charges_->load(AdmissionOrigin, row ? row->field(QStringLiteral("admi_inte_rgt")).toInt() : 0);
    // Reads through row without testing it, so it may be called only where a row is known to
    // exist.
    auto stored = [row](const char* column) { return row->field(QStringLiteral("admi_") + QLatin1String(column)); };
    // The episodes are the admission's patient's, so that an edit keeps the one stored.
    Llen_mae(Epis_cbx, QStringLiteral("PACIENTE_EPIS"), QStringLiteral("<NINGUNO>"), true,
             QStringLiteral("paci_rgt = ") + (row ? Lite_rgt(stored("paci_rgt")) : QStringLiteral("Null")));
    rec.read(row);
    // The type of bed is known only after the read; its beds are listed now and the stored one is
    // selected further down.
    Tpla_cho();
    const QDateTime now = seams().now();
    if (!row) {
        // With no patient remembered, the first one entered counts as a change and brings in their
        // coverage.
        patient_.clear();
        Admi_rgx->clear();
        for (QLineEdit* shown : {Actu_trb_usua, Actu_trb_fech})
            shown->clear();
        Fech_trb->setText(now.date().toString(DateShape));
        Tint_trb->setCode(Inpatient);
        Tint_cho(Inpatient);
        // Both ends of a new stay start at the present moment, the same value for both.
        ingr.show(now);
        egre.show(now);
        // Proposes the professional linked to the user who is logged in; a user without one gets
        // an empty answer.
        Sele_cbx(Prof_cbx, Rspt_sql(QStringLiteral("select p.prof_prf from [USUARIOS_PRIN] u inner join "
                                                   "[PROFESIO_PRIN] p on p.prof_rgt = u.prof_rgt where u.usua_usu = %1")
                                        .arg(Lite_txt(par().Usua_par))));
        return;
    }
    Admi_rgx->setText(stored("inte_rgt").toString());
    // Selected by hand because the bed list was refilled after the record was read.
    Sele_cbx(Plad_cbx, stored("plaz_rgt").toString());
    Actu_trb_usua->setText(stored("altabaja").toString());
    const QDateTime saved = stored("alta").toDateTime();
    Actu_trb_fech->setText(saved.isValid() ? saved.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    // The box dates the charges again on a save: it shows the date they were given.
    const QDate charged = charges_->dated();
    // Without dated charges the admission's own date is shown.
    Fech_trb->setText((charged.isValid() ? charged : stored("fech_int").toDate()).toString(DateShape));
    // Called directly so that the check box and the bed frame agree with the type just read,
    // whether or not it differs from the previous one. The box ends up ticked for every inpatient.
    Tint_cho(Tint_trb->code());
    // Remembered so that Paci_cho can tell a real change of patient from merely passing through
    // the box.
    patient_ = Paci_trb->text();
    ingr.show(stored("fech_itd_inic").toDateTime());
    egre.show(stored("fech_itd_fina").toDateTime());
}

// The number shown for a new admission is a proposal; Grab_frm asks for the next one again when it
// saves.
void FrmADMI::actionSet(const QString& action) { Nume_prp(this, Admi_trb, action, Exhausted, Admi_ult); }

bool FrmADMI::eventFilter(QObject* watched, QEvent* e)
{
    // Entering either box selects its text, so typing replaces the old number.
    if ((watched == Admi_trb || watched == Paci_trb) && e->type() == QEvent::FocusIn)
        Sele_txt(static_cast<QLineEdit*>(watched));
    // Just a departure made by the user from an enabled box looks the patient up. Other losses of
    // focus would otherwise raise its messages at the wrong time.
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e) && Paci_trb->isEnabled())
        Paci_cho();
    return Form::eventFilter(watched, e);
}

void FrmADMI::Paci_cho()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    const bool writes = action() == Act::Nuevo || action() == Act::Abrir;
    // A date goes along only when the admission will be written; for other actions it is a null
    // date.
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O"), true, writes ? seams().now().date() : QDate()));
    // No name means no usable patient: nothing is loaded and the remembered patient stays as it
    // was.
    if (Nomb_pac->text().isEmpty())
        return;
    // A reason here refuses the patient. Both boxes are emptied and the focus goes back, so the
    // form cannot keep a name beside a refused number.
    if (const QString why = Admi_ocu(Paci_trb->text(), Admi_trb->text()); !why.isEmpty()) {
        Mens_box(why, MB::Critical);
        Paci_trb->clear();
        Nomb_pac->clear();
        Paci_trb->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Leaving the patient of the loaded admission keeps what was saved with it.
    if (Paci_trb->text() != patient_)
        Leer_pac();
    // Set after the comparison, which needs the previous patient.
    patient_ = Paci_trb->text();
}

void FrmADMI::Leer_pac()
{
    Recordset rs =
        Abre_rst(QStringLiteral("select p.paci_rgt, d.diag_dia, p.obra_rgt, p.plan_pac from [PACIENTE_PRIN] p "
                                "left join [DIAGNOST_PRIN] d on d.diag_rgt = p.diag_rgt where p.paci_pac = %1")
                     .arg(Lite_txt(Paci_trb->text())));
    if (!rs.isOpen() || rs.eof())
        return;
    Sele_cbx(Diag_cbx, rs.text(1));
    Sele_cbx(Obra_cbx, rs.text(2));
    // The plan can be selected only once the list holds the plans of the coverage chosen just
    // above.
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Sele_cbx(Plan_cbx, rs.text(3));
    // The patient's coverage and plan act on the lines as a choice of the user does.
    charges_->stampCoverage();
    charges_->stampPlan();
    // The former patient's episodes leave the list, so an episode of someone else cannot remain
    // chosen.
    Llen_mae(Epis_cbx, QStringLiteral("PACIENTE_EPIS"), QStringLiteral("<NINGUNO>"), true,
             QStringLiteral("paci_rgt = ") + Lite_rgt(rs.field(0)));
}

QStringList FrmADMI::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

bool FrmADMI::Vali_frm(const QString& action)
{
    // Every check runs, each painting and telling its own field.
    bool valid = Form::Vali_frm(action);
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O")));
    // The new check stands to the left of "&& valid" here and below: written the other way round,
    // an earlier failure would skip it and its field would go unmarked.
    valid = !Nomb_pac->text().isEmpty() && valid;
    valid = egre.check() && valid;
    valid = ingr.check() && valid;
    if (action == Act::Nuevo || action == Act::Abrir) {
        charges_->commit();
        const QList<VoucherChargeLine> lines = charges_->lines();
        // The result is the index of a line with a wrong quantity, or negative when there is none;
        // 0 is a wrong first line, hence the test against zero.
        if (const int wrong = Cant_ctr(lines); wrong >= 0) {
            Mens_box(Cant_msg(lines[wrong]), MB::Critical);
            valid = false;
        }
    }
    return valid;
}

QString FrmADMI::Deta_trb(const QString&) const
{
    return Admi_trb->text() + QStringLiteral(" - ") + Paci_trb->text() + QStringLiteral("  ") + Nomb_pac->text();
}

bool FrmADMI::Grab_frm(const QString& action)
{
    // Cleared first, so a save that fails or is refused leaves nothing to print.
    printed_.clear();
    AdmissionSave s{.action = action, .patientNumber = Paci_trb->text(), .number = Admi_trb->text()};
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes) {
        s.wanted.patient = Paci_key(s.patientNumber);
        // Text that is no number, the empty one included, gives bed 0.
        s.wanted.bed = Codi_cbx(Plad_cbx).text().toInt();
        s.wanted.kind = Tint_trb->code();
        s.wanted.from = ingr.value();
        s.wanted.to = egre.value();
        // Only an edit has an earlier state to compare with; for a new admission the stored one
        // keeps its defaults.
        if (action == Act::Abrir)
            s.stored = velmor::Admi_lee(s.number);
        s.priced = charges_->chargeLines();
    }
    if (action == Act::Imprimir) {
        // Nothing is written for a print: the number is handed to the confirmed handler and the
        // action succeeds.
        printed_ = s.number;
        return true;
    }
    // An edit that moves the stay first gives back what the stored one held, so that the checks see
    // the bed as the save leaves it; a refusal undoes it with the rest.
    s.occupy = Disp_trb->isChecked();
    // Settled before Admi_dev, which receives it in s, and after the wanted and stored stays it is
    // worked out from.
    s.moves = velmor::Admi_mue(s);
    if (!Admi_dev(s))
        return false;
    // Runs for cancelling and deleting too, not only for the actions that write the form's data.
    if (const QString why = Admi_why(s); !why.isEmpty())
        return refuse(why);
    // Cancelling and deleting go from here to the rule set in the constructor, which calls
    // Admi_anu or Admi_eli.
    if (!writes)
        return Grab_rec(rec, action);
    if (action == Act::Nuevo) {
        // The number is asked for again at this point because the one proposed may have been used
        // by another workstation since the form showed it. An empty answer means the numbering has
        // run out.
        const QString next = Admi_ult(1);
        if (next.isEmpty())
            return refuse(Exhausted);
        Admi_trb->setText(next);
    }
    if (!Grab_rec(rec, action))
        return false;
    // Read again, as a new admission may have received another number than the one s was built
    // with.
    s.number = Admi_trb->text();
    // A new admission has its key only after the record is written, and everything Admi_grb stores
    // hangs on it.
    s.wanted.key = rec.key();
    s.diagnosis = plainText(Diag_trb);
    s.detail = plainText(Deta_trb_);
    s.presumptive = Diag_trb_pres->text();
    // The record wrote the chosen diagnosis's key: the patient takes the same.
    s.statistical =
        Rspt_sql(QStringLiteral("select diag_rgt from [INTERNAC_PRIN] where inte_rgt = %1").arg(s.wanted.key)).toInt();
    s.chargeDate = Lite_fch(typedDate(Fech_trb));
    // isHidden tells whether the frame itself was hidden. isVisible would also be false while
    // another tab is in front, and the charges would then be left out of the save.
    s.withCharges = !Carg_frm->isHidden();
    s.lines = charges_->lines();
    if (!velmor::Admi_grb(s))
        return false;
    // Set last, so a sheet is offered only for an admission whose parts were all written.
    printed_ = s.number;
    return true;
}

void FrmADMI::Impr_int(const QString& number)
{
    // Declining leaves the admission saved and merely skips the sheet.
    if (Mens_box(QStringLiteral("Disponga la Impresora para Impresión de Admisión !!"), MB::OkCancel) != Answer::Ok)
        return;
    Relo_cur(true);
    // The data is gathered before the output changes or the template opens.
    const AdmissionSheet sheet = Admi_hoj(number, seams().now().date());
    // Whatever output was chosen, the sheet goes to the printer; the choice holds again afterwards.
    const OutputTarget kept = currentTarget();
    if (kept.kind != OutputTarget::Kind::Printer)
        setTarget(OutputTarget::parse(QStringLiteral("IMPRESORA")));
    const bool opened = Abre_pln(par().Plan_par, QStringLiteral("FrmADMI"), 0);
    Relo_cur(false);
    if (opened) {
        if (sheet.found) {
            auto values = [](const QStringList& texts) {
                QList<workbook::Value> out;
                for (const QString& t : texts)
                    out << workbook::Value(t);
                return out;
            };
            // The values start as text; the age then replaces its own entry so that it keeps the
            // type it has in the sheet data. Column A is index 0, which makes T, the twentieth
            // letter, index 19, so the second list must hold at least 20 entries.
            QList<workbook::Value> second = values(sheet.second);
            constexpr int Age = 19; // column T
            second[Age] = workbook::Value(sheet.age);
            Sele_hoj(2);
            ui().processEvents();
            // The first list spans A to N, 14 columns, and the second A to Y, 25. Values are
            // placed by position, so their order in the sheet data must follow the template's
            // columns.
            Llen_rng(values(sheet.first), QStringLiteral("A:N"), 1);
            ui().processEvents();
            Llen_rng(second, QStringLiteral("A:Y"), 2);
        }
        // The data went into sheet 2; sheet 1 is selected again before the macro runs and the
        // template is left.
        Sele_hoj(1);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln();
    }
    // Reached whether or not the template opened, so the user's choice of output is restored in
    // both cases.
    setTarget(kept);
}

} // namespace velmor
