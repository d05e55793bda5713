/*
 * Shows and maintains one patient's card, whose fields are spread over the main, detail and
 * picture records joined under prin. A number entered is read through Paci_lee, which fills the
 * bound fields and then what depends on them, such as plans, age and situation. The event filter
 * proposes numbers and warns of duplicates as boxes gain and lose the focus. Saving goes through
 * Vali_frm and Grab_frm, and once it is confirmed Turn_dev can hand the number to an open FrmTURN.
 * The read-only state of Paci_trb is shared: it marks an automatic number for both Paci_lee and
 * Grab_frm.
 */
#include "clinical/patients/FrmPACI.h"

#include "admin/dispatch.h"
#include "clinical/opening.h"
#include "clinical/patients/logic/patients.h"
#include "clinical/patients/patientlists.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/messages.h"
#include "framework/notespanel.h"
#include "framework/numbering.h"
#include "framework/pictures.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "lookups/FrmAVIS.h"
#include "masters/addressparts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Paciente");
// The address parts: street, postcode, locality, province and contact.
const QStringList Address{QStringLiteral("dire_pad"), QStringLiteral("cpos_pad"), QStringLiteral("loca_pad"),
                          QStringLiteral("pcia_pad"), QStringLiteral("cont_pad")};

} // namespace

FrmPACI::FrmPACI() : Form(QStringLiteral("FrmPACI"), QStringLiteral("PACIENTES"))
{
    Arma_bar({Act::ABM});

    Paci_trb = prin.key(addCode(QStringLiteral("Paci_frm"), QStringLiteral("Paci_trb"), QStringLiteral("C.U.I.C.")),
                        QStringLiteral("paci_pac"), Kind);
    // Holds the patient's internal key, paci_rgt, off screen. Paci_lee fills it, and the notes
    // panel reads it through the function handed over below; on an empty card the text converts to
    // 0.
    Paci_rgx = Hide_box(Paci_trb->parentWidget(), QStringLiteral("Paci_rgx"));
    Busq_box(Paci_trb, QStringLiteral("PACI"));

    QGroupBox* datos = Datos();
    Grid grid(datos);
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_pac"), {0, 0, 1, 2}, Bind::Required);
    Fech_trb_cons = grid.field<QDateEdit>(deta, QStringLiteral("Fech_trb_cons"), QStringLiteral("Fecha 1º Cons."),
                                          QStringLiteral("fech_pad_cons"), {0, 2});
    Ubic_trb = grid.field<QLineEdit>(deta, QStringLiteral("Ubic_trb"), QStringLiteral("Ubic. Ficha"),
                                     QStringLiteral("ubic_pad"), {0, 3});
    Obra_cbx = grid.field<QComboBox>(prin, QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"),
                                     QStringLiteral("obra_rgt"), {1, 0});
    Plan_cbx = grid.field<QComboBox>(prin, QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cob."),
                                     QStringLiteral("plan_pac"), {1, 1});
    Afil_trb = grid.field<QLineEdit>(prin, QStringLiteral("Afil_trb"), QStringLiteral("Nº de Afiliado"),
                                     QStringLiteral("afil_pac"), {1, 2});
    QGroupBox* cobe = grid.frame(QStringLiteral("Cobe_frm"), QStringLiteral("Período de Cobertura"), 1, 3);
    Fini_trb = prin.bind(addText(cobe, QStringLiteral("Fini_trb"), QStringLiteral("Desde :")),
                         QStringLiteral("fech_pac_alta"));
    Ffin_trb = prin.bind(addText(cobe, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :")),
                         QStringLiteral("fech_pac_baja"));
    Comm_bar_adic = grid.add<QToolBar>(QStringLiteral("Comm_bar_adic"), 2, 0, 1, 4);
    Arma_ico(Comm_bar_adic, {Act::Alertas});
    connect(Comm_bar_adic, &QToolBar::actionTriggered, this, [this] { Aler_pac(); });

    Principal = grid.add<QTabWidget>(QStringLiteral("Principal"), 3, 0, 1, 4);

    // ---- "&Detalle" ----
    QWidget* detalle = Page_add(Principal, QStringLiteral("Deta_tab"), QStringLiteral("&Detalle"));
    Grid dg(detalle);
    QGroupBox* docu = dg.frame(QStringLiteral("Docu_frm"), QStringLiteral("Tipo / Número de Documento"), 0, 0);
    Tdoc_cbx = prin.bind(addCombo(docu, QStringLiteral("Tdoc_cbx"), QString()), QStringLiteral("tdoc_pac"));
    Ndoc_trb = prin.bind(addText(docu, QStringLiteral("Ndoc_trb"), QString()), QStringLiteral("ndoc_pac"), Bind::Upper,
                         QStringLiteral("Número de Documento"));
    Domi_trb =
        Domi_add(this, deta, dg.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 0, 1, 1, 2), Address);
    QGroupBox* comu = dg.frame(QStringLiteral("Comu_frm"), QStringLiteral("Comunicación"), 0, 3);
    Tele_trb =
        deta.bind(addText(comu, QStringLiteral("Tele_trb"), QStringLiteral("Teléfonos :")), QStringLiteral("tele_pad"));
    Mail_trb = deta.bind(addText(comu, QStringLiteral("Mail_trb"), QStringLiteral("e-Mail :")),
                         QStringLiteral("mail_pad"), Bind::AsTyped);
    // The frame keeps its own name, not the one a field row would give it.
    Fech_trb_naci = deta.bind(addText(dg.frame(QStringLiteral("Fnac_frm"), QStringLiteral("Fecha Nac."), 1, 0),
                                      QStringLiteral("Fech_trb_naci"), QString()),
                              QStringLiteral("fech_pad_naci"));
    // Not bound to a record: the age is worked out from the birth date by Paci_lee and Edad_cal
    // and is not saved.
    Edad_trb = dg.field<QLineEdit>(QStringLiteral("Edad_trb"), QStringLiteral("Edad"), {1, 1});
    Long_txt(Edad_trb, 3);
    Edad_trb->setReadOnly(true);
    Sexo_trb = deta.bind(dg.put(new OptionGroup(detalle, QStringLiteral("Sexo_frm"), QStringLiteral("Sexo"),
                                                {{"Sexo_trb(0)", "Masc.", "M"}, {"Sexo_trb(1)", "Femen.", "F"}}),
                                1, 2),
                         QStringLiteral("sexo_pad"));
    Esta_cbx = dg.field<QComboBox>(deta, QStringLiteral("Esta_cbx"), QStringLiteral("Estado Civil"),
                                   QStringLiteral("esta_pad"), {1, 3});
    Ocup_trb = dg.field<QLineEdit>(deta, QStringLiteral("Ocup_trb"), QStringLiteral("Ocupación"),
                                   QStringLiteral("ocup_pad"), {2, 0});
    Obse_trb = dg.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                   QStringLiteral("obse_pad"), {2, 1});
    QGroupBox* turn = dg.frame(QStringLiteral("Turn_frm"), QStringLiteral("Turnos"), 2, 2);
    Turn_trb_conf = prin.bind(Row_add<QCheckBox>(turn, QStringLiteral("Turn_trb_conf"), QStringLiteral("Conf.")),
                              QStringLiteral("turn_pac_conf"));
    Diag_cbx = dg.field<QComboBox>(prin, QStringLiteral("Diag_cbx"), QStringLiteral("Diagnóstico Principal"),
                                   QStringLiteral("diag_rgt"), {2, 3});
    QGroupBox* epis = dg.frame(QStringLiteral("Epis_frm"), QStringLiteral("Episodios"), 3, 0, 2, 2);
    QGroupBox* foto = dg.frame(QStringLiteral("Foto_frm"), QStringLiteral("Foto"), 3, 2, 2, 1);
    const PictureField photo = Imag_fld(foto, QStringLiteral("Foto_trb"), QStringLiteral("Foto_acc"), 20);
    Foto_trb = imag.bind(photo.picture, QStringLiteral("imag_pai"));
    Foto_trb->setFixedSize(96, 96);
    Foto_acc = photo.remove;
    Tips_ctl({{Foto_trb, QStringLiteral("Presione Doble Click para Seleccionar Imagen")},
              {Foto_acc, QStringLiteral("Eliminar Imagen")}});
    QGroupBox* acce = dg.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos Directos"), 3, 3);
    Hist_acc = Row_add<QPushButton>(acce, QStringLiteral("Hist_acc"), QStringLiteral("Historia Clínica"));
    connect(Hist_acc, &QPushButton::clicked, this, [this] { Hist_abr(); });
    Situ_trb = Row_add<QLabel>(dg.frame(QStringLiteral("Situ_frm"), QStringLiteral("Situación"), 4, 3),
                               QStringLiteral("Situ_trb"), QStringLiteral("AMBUL."));
    QGroupBox* actu = dg.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 5, 2, 1, 2);
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    for (QLineEdit* shown : {Actu_trb_usua, Actu_trb_fech})
        shown->setReadOnly(true);

    // ---- "Atributos / &Información Estadística" ----
    Grid ag(Page_add(Principal, QStringLiteral("Atri_tab"), QStringLiteral("Atributos / &Información Estadística")));
    QGroupBox* atri = ag.frame(QStringLiteral("Atri_frm"), QStringLiteral("Perfiles"), 0, 0);
    QGroupBox* info = ag.frame(QStringLiteral("Info_frm"), QStringLiteral("Información Estadística"), 0, 1);
    ag.stretch(1);
    // The episodes, profiles and statistics are kept by this object, not by prin: Paci_lee loads
    // it and Grab_frm has to save it separately.
    lists = new PatientLists(epis, atri, info);

    // ---- "Mensajería" ----
    QWidget* mensajeria = Page_add(Principal, QStringLiteral("Mens_tab"), QStringLiteral("Mensajería"));
    QGroupBox* mens = Mens_frm = Ctrl_new<QGroupBox>(mensajeria, QStringLiteral("Mens_frm"));
    mens->setTitle(QStringLiteral("Mensajería"));
    auto* notes = new NotesPanel(mens, QStringLiteral("PAC"), [this] { return Paci_rgx->text().toInt(); });
    Mens_bar = notes->Mens_bar;
    Mens_lvw = notes->Mens_lvw;
    Mens_trb = notes->Mens_trb;

    QList<QWidget*> order{Paci_trb, Nomb_trb, Fech_trb_cons, Ubic_trb, Obra_cbx, Plan_cbx, Afil_trb,     Fini_trb,
                          Ffin_trb, Domi_trb, Tele_trb,      Mail_trb, Tdoc_cbx, Ndoc_trb, Fech_trb_naci};
    for (QRadioButton* option : Sexo_trb->buttons())
        order << option;
    order += {Esta_cbx, Ocup_trb, Obse_trb};
    order += lists->tabOrder();
    Tabi_ord(order);

    Llen_mae(Tdoc_cbx, QStringLiteral("TIPODOCU_PRIN"));
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), {}, true);
    Llen_mae(Esta_cbx, QStringLiteral("ESTCIVIL_PRIN"));
    Llen_mae(Diag_cbx, QStringLiteral("DIAGNOST_PRIN"), QStringLiteral("<NINGUNO>"), true);
    for (QComboBox* combo : {Tdoc_cbx, Obra_cbx, Esta_cbx, Diag_cbx})
        combo->setCurrentIndex(-1);

    // A coverage chosen offers its plans, none of them chosen yet.
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Plan_lle(); });

    prin.rule([this](const QString& action, const QString&) { return Paci_baj(action, prin.key()); });
    // With both joined, the one read in Paci_lee and the one Grab_rec in Grab_frm go through prin
    // and cover the detail and the picture as well.
    prin.join(deta);
    prin.join(imag);
    // These columns have no bound box; Paci_lee takes them from the row by name, so an alias
    // changed here has to change there.
    prin.readAlso(QStringLiteral("[PACIENTE_PRIN].paci_rgt as paci_rgx"));
    for (const char* column : {"inte_rgt", "alta", "altabaja"})
        prin.readAlso(QStringLiteral("[PACIENTE_PRIN].") + QLatin1String(column));
    // A subquery rather than an inner join: a patient whose plaz_rgt matches nothing still gives a
    // row, with null in this column.
    prin.readAlso(QStringLiteral("(select p.plaz_pla from [PLAZAS_PRIN] p where p.plaz_rgt = [PACIENTE_PRIN].plaz_rgt) "
                                 "as plaz_pla"));
    setRecord(prin, Nomb_trb);
    // The standard read is kept except for its fill step, which becomes Paci_lee; a null row there
    // means that the number has no stored patient.
    CodeRead read = prin.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Paci_lee(row); };
    setCodeRead(read);

    connect(this, &Form::confirmed, this, [this] {
        // Clearing the card leaves pictures alone: the photo saved is not shown on an empty card.
        Foto_trb->setProperty("Tag", QString());
        Imag_crg(Foto_trb, {});
        Turn_dev();
    });
    resize(1000, 700);
}

FrmPACI* FrmPACI::Ver_pac(const QString& number)
{
    auto* form = new FrmPACI;
    form->Ver_cod(number);
    return form;
}

// ---- reading ----

void FrmPACI::Paci_lee(const Recordset* row)
{
    // Notes of the previous patient must not stay on the card. The panel is closed for a new one,
    // who has no key yet to file notes under.
    Mens_lvw->clear();
    Mens_trb->clear();
    Mens_frm->setEnabled(action() != Act::Nuevo);
    lists->load(Paci_trb->text());

    prin.read(row);
    // The order matters. prin.read sets the coverage, Plan_lle lists that coverage's plans and
    // clears the choice, and only then can the stored plan be selected. Filling the list after
    // selecting would leave the plan empty, and Vali_frm refuses a visible combo without a choice.
    Plan_lle();
    if (row)
        Rest_ctl(false, {{Plan_cbx, row->field(QStringLiteral("plan_pac"))}});
    Paci_rgx->setText(row ? row->text(QStringLiteral("paci_rgx")) : QString());
    Actu_trb_usua->setText(row ? row->text(QStringLiteral("altabaja")) : QString());
    const QDateTime saved = row ? row->field(QStringLiteral("alta")).toDateTime() : QDateTime();
    Actu_trb_fech->setText(saved.isValid() ? saved.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    Edad_trb->setText(QString::number(row ? Edad_fnc(Fech_trb_naci->text(), seams().now().date()) : 0));
    QString where = QStringLiteral("AMBUL.");
    // A patient counts as admitted when inte_rgt holds more than blanks; with plaz_pla "12" the
    // label reads INTERN.12, without it just INTERN.
    if (row && !row->text(QStringLiteral("inte_rgt")).trimmed().isEmpty())
        where = QStringLiteral("INTERN.") + row->text(QStringLiteral("plaz_pla"));
    Situ_trb->setText(where);
    if (row) {
        // Anything but "F" is shown as "Masc.".
        if (Sexo_trb->code() != u"F")
            Sexo_trb->setCode(QStringLiteral("M"));
        // Index 0 is the NINGUNO entry that the constructor asks for; a null diagnosis matches no
        // other entry.
        if (row->field(QStringLiteral("diag_rgt")).isNull())
            Diag_cbx->setCurrentIndex(0);
    } else {
        Sele_cbx(Tdoc_cbx, QStringLiteral("DU"));
        Sele_cbx(Esta_cbx, QStringLiteral("S"));
        Sexo_trb->setCode(QStringLiteral("M"));
        // A number typed by hand is likely the document's.
        bool whole = false;
        // A typed "30111222" becomes the document number, "00123" becomes 123, and "A15" does not
        // convert and gives 0. If Paci_trb is read-only the number was proposed by the program and
        // says nothing about the document, so the box stays empty; Grab_frm stores 0 if it is
        // still empty then.
        const qlonglong typed = Paci_trb->text().toLongLong(&whole);
        Ndoc_trb->setText(Paci_trb->isReadOnly() ? QString() : QString::number(whole ? typed : 0));
    }
    Domi_trb->setText(Domi_lee(row, Address));
}

void FrmPACI::Plan_lle()
{
    Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
}

// Shared with FrmCPAC, which passes a blank entry to stand for all plans. The plan's code is
// selected twice, so it serves as both key and text; the order follows nomb_obp, and annulled
// plans are not offered.
void FrmPACI::Plan_lle(QComboBox* plan, QComboBox* coverage, const QString& blank)
{
    Llen_cbx(plan,
             QStringLiteral("select plan_obp, plan_obp from [OBRASOCI_PLAN] where obra_rgt = %1 and anul is null "
                            "order by nomb_obp")
                 .arg(Codn_cbx(coverage)),
             QString(), blank);
}

// ---- the boxes ----

void FrmPACI::actionSet(const QString& action)
{
    // Any other action resets the flag, so going back to Nuevo can tell a refused number again. It
    // also has to unlock the box, which Paci_foc may have left read-only with a proposed number.
    if (action != Act::Nuevo)
        numberTold_ = false;
    // The box already holding the focus gets no focus entry of its own.
    if (Paci_trb->hasFocus())
        Paci_foc();
    else
        Paci_trb->setReadOnly(false);
}

// Prepares the number box each time it gains the focus. It is first made an ordinary editable box,
// then, for a new patient under automatic numbering, filled with the next number and locked. Other
// methods test that lock to tell an automatic number from a typed one, so setting it elsewhere
// would change what is read and saved.
void FrmPACI::Paci_foc()
{
    Paci_trb->setReadOnly(false);
    Paci_trb->setAlignment(Qt::AlignLeft);
    if (action() == Act::Nuevo && Paci_aut() && !numberTold_) {
        Relo_cur(true);
        const QString next = Paci_sig();
        Relo_cur(false);
        if (!next.isEmpty() && Prop_trb(Paci_trb, next)) {
            // A proposal the user cannot change: the save takes the number current then.
            Paci_trb->setReadOnly(true);
            Paci_trb->setAlignment(Qt::AlignRight);
        } else {
            // Told once: the box is the user's until the next action, not a message at every focus.
            numberTold_ = !next.isEmpty();
        }
    }
    Sele_txt(Paci_trb);
}

// Warns that another patient has this name but does not stop the save, as two people may share
// one. The text is normalised first, so that the form compared is the one the box then saves.
// Patients already stored are not checked again.
void FrmPACI::Nomb_dup()
{
    Nomb_trb->setText(Norm_txt(Nomb_trb->text()));
    if (action() != Act::Nuevo || Nomb_trb->text().isEmpty())
        return;
    const QString other =
        Rspt_sql(QStringLiteral("select paci_pac from [PACIENTE_PRIN] where paci_pac <> %1 and nomb_pac = %2")
                     .arg(Lite_txt(Paci_trb->text()), Lite_txt(Nomb_trb->text())));
    if (!other.isEmpty())
        Mens_box(QStringLiteral("Atención, Nombre Correspondiente a ") + other + QStringLiteral(" !!"),
                 MB::Exclamation);
}

// Unlike the name, the affiliate number is compared with any action, since it may be changed on a
// stored card; the patient's own number is left out of the search, or he would be reported as his
// own duplicate.
void FrmPACI::Afil_dup()
{
    Afil_trb->setText(Norm_txt(Afil_trb->text()));
    if (Afil_trb->text().isEmpty())
        return;
    const QString other =
        Rspt_sql(QStringLiteral("select nomb_pac from [PACIENTE_PRIN] where paci_pac <> %1 and afil_pac = %2")
                     .arg(Lite_txt(Paci_trb->text()), Lite_txt(Afil_trb->text())));
    if (!other.isEmpty())
        Mens_box(QStringLiteral("Atención, Nº de Afiliado Correspondiente a ") + other + QStringLiteral(" !!"),
                 MB::Exclamation);
}

void FrmPACI::Edad_cal()
{
    // The date was completed and checked as it was left.
    const bool valid = Fech_trb_naci->text().trimmed().isEmpty() || typedDate(Fech_trb_naci).isValid();
    // An empty date is still passed to Edad_fnc; only a text that is not a date empties the age.
    Edad_trb->setText(valid ? QString::number(Edad_fnc(Fech_trb_naci->text(), seams().now().date())) : QString());
}

bool FrmPACI::eventFilter(QObject* watched, QEvent* e)
{
    const bool dates = watched == Fini_trb || watched == Ffin_trb || watched == Fech_trb_naci;
    if (e->type() == QEvent::FocusIn) {
        if (watched == Paci_trb)
            Paci_foc();
        else if (watched == Ubic_trb && action() == Act::Nuevo) {
            // The location is worked out from the name, so the name must be in its box first, as
            // the tab order has it.
            Relo_cur(true);
            Ubic_trb->setText(Ubic_sig(Nomb_trb->text()));
            Relo_cur(false);
        }
        if (dates || watched == Afil_trb || watched == Ndoc_trb || watched == Ubic_trb)
            Sele_txt(static_cast<QLineEdit*>(watched));
        if (Domi_foc(this, Domi_trb, Tele_trb, watched, e))
            return true;
    } else if (e->type() == QEvent::FocusOut && leftByUser(e)) {
        if (watched == Nomb_trb)
            Nomb_dup();
        else if (watched == Afil_trb)
            Afil_dup();
        else if (watched == Fech_trb_naci)
            Edad_cal();
    }
    return Form::eventFilter(watched, e);
}

// ---- the buttons ----

void FrmPACI::Aler_pac()
{
    if (!Datos()->isEnabled())
        return;
    // Alerts are opened under the stored number, which a new patient does not have yet.
    if (action() == Act::Nuevo) {
        Mens_box(QStringLiteral("Comando no Disponible para la Acción Nuevo !!"), MB::Exclamation);
        return;
    }
    FrmAVIS::open(QStringLiteral("PACI"), Paci_trb->text(), Nomb_trb->text());
}

void FrmPACI::Hist_abr()
{
    // An empty name stands for an empty card, for which there is no history to open.
    if (!Nomb_trb->text().isEmpty())
        Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), Paci_trb->text(), Act::Ver);
}

void FrmPACI::Turn_dev()
{
    // Hands the number back only when Cierre is checked and Grab_frm has stored a card; with no
    // FrmTURN open nothing happens.
    if (!Cierre()->isChecked() || saved_.isEmpty())
        return;
    Form* book = currentForm(QStringLiteral("FrmTURN"));
    if (auto* box = book ? book->findChild<QLineEdit*>(QStringLiteral("Paci_trb")) : nullptr)
        box->setText(saved_);
}

// ---- saving ----

bool FrmPACI::Vali_frm(const QString& action)
{
    // Every check runs, so that each field in fault is painted. Hidden combos are optional.
    bool ok = Form::Vali_frm(action);
    // Coverage and plan are checked here instead of being bound as required, so that a hidden
    // combo does not block the save. Since Plan_lle clears the plan, changing the coverage without
    // choosing a plan again makes the save fail.
    for (QComboBox* combo : {Obra_cbx, Plan_cbx}) {
        if (!combo->isVisibleTo(this))
            continue;
        // A choice made since a refusal takes the fault's colour off, as a filled text box does.
        const bool chosen = !Codi_cbx(combo).text().isEmpty();
        Colr_fnd(combo, chosen ? normalColor() : ErrorColor);
        ok = chosen && ok;
    }
    return ok;
}

QString FrmPACI::Deta_trb(const QString&) const { return Paci_trb->text() + QStringLiteral(" - ") + Nomb_trb->text(); }

bool FrmPACI::Grab_frm(const QString& action)
{
    // Emptied first, so a save that fails below leaves Turn_dev nothing to hand on, not even the
    // number of an earlier save.
    saved_.clear();
    // An automatic number is taken again inside the lock, so that the rows, the work log and the
    // hand-back all carry the number stored; one the box would cut is refused.
    if (action == Act::Nuevo && Paci_trb->isReadOnly()) {
        // Example: 501 was proposed, another workstation stored 501 meanwhile, and Paci_sig now
        // gives 502, which replaces it. If no number comes back the proposal stays.
        const QString next = Paci_sig();
        if (const QString why = Exce_cod(next, Paci_trb->maxLength()); !why.isEmpty())
            return refuse(why, MB::Exclamation);
        if (!next.isEmpty())
            Paci_trb->setText(next);
    }
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes && Ndoc_trb->text().trimmed().isEmpty())
        Ndoc_trb->setText(QStringLiteral("0"));
    // The lists are saved under the patient's key, and a new patient has one only after Grab_rec
    // has stored him, so the two saves cannot be swapped. If either fails, saved_ stays empty.
    if (!Grab_rec(prin, action))
        return false;
    if (writes && !lists->save(prin.key()))
        return false;
    saved_ = Paci_trb->text();
    return true;
}

} // namespace velmor
