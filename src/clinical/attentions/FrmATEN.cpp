/*
 * Runs the attentions form: a header record joined to a detail record, a grid of charges, and
 * sections that keep rows of their own. Choosing an action clears the sections and proposes a
 * number; reading that number runs Aten_lee, which applies the professional's profile, loads the
 * sections on shown pages and fills in the patient. To save, Vali_frm and Guar_frm check and
 * Grab_frm writes, and a false from one of their steps stops the work. The confirmed signal then
 * prints what Grab_frm left in printed_ and clears the sections.
 */
#include "clinical/attentions/FrmATEN.h"

#include "clinical/atenevolution.h"
#include "clinical/atenhistory.h"
#include "clinical/attentions/atenbar.h"
#include "clinical/attentions/atenimages.h"
#include "clinical/attentions/atenmedicines.h"
#include "clinical/attentions/atenparameters.h"
#include "clinical/attentions/atenpractices.h"
#include "clinical/attentions/atenprint.h"
#include "clinical/attentions/atentree.h"
#include "clinical/attentions/logic/attentionsections.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "clinical/studies/logic/studies.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/required.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "masters/chargesframe.h"
#include "masters/chargesgrid.h"
#include "masters/logic/vouchercharges.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Marks charge lines as belonging to an attention. Loading, annulling, saving and the check for
// liquidated lines have to use the same mark, or they would not meet the same lines.
const QString Origin = QStringLiteral("ATE");
const QString Ambulatory = QStringLiteral("AMB");
const QString NumbersExhausted = QStringLiteral("Se Agotó la Numeración de Atenciones !!");

// Dates come from seams() rather than straight from the system, so the clock supplied there also
// rules the attention's date and the appointments.
QDate today() { return seams().now().date(); }
int user() { return par().Urgt_par.toInt(); }

} // namespace

FrmATEN::FrmATEN() : Form(QStringLiteral("FrmATEN"), QStringLiteral("ATENCIONES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});
    // The hidden box carries the area's code. With AMB, Aten_lee offers the patients of Paci_amb
    // for a new attention; with another area it offers those of Paci_int.
    Area_trb = Hide_box(this, QStringLiteral("Area_trb"));
    Aten_trb = rec.key(addCode(QStringLiteral("Aten_frm"), QStringLiteral("Aten_trb"), QStringLiteral("Nº Atenc.")),
                       QStringLiteral("aten_ate"), QStringLiteral("Atención"));
    Aten_trb->setAlignment(Qt::AlignRight);
    Busq_box(Aten_trb, QStringLiteral("ATEN"));

    // The patient comes first on the screen as in the Tab order: the date and professional that
    // follow it lie below it, so that Tab from the patient's number goes on down the form.
    Grid grid(Datos());
    Fech_trb = grid.field<QDateEdit>(rec, QStringLiteral("Fech_trb"), QStringLiteral("Fecha"),
                                     QStringLiteral("fech_ate"), {1, 0});
    const QString professionals = QStringLiteral("PROFESIO_PRIN");
    QGroupBox* prof = grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), {1, 1}, Lay::Row);
    // The attention holds the professional's key, prof_rgt, while the box shows and takes his
    // code, prof_prf. The name beside it is found through the same key.
    Prof_trb = rec.refer(Ctrl_new<QLineEdit>(prof, QStringLiteral("Prof_trb")), QStringLiteral("prof_rgt"),
                         professionals, QStringLiteral("prof_rgt"), QStringLiteral("prof_prf"));
    Nomb_trb_prof = rec.show(Ctrl_new<QLineEdit>(prof, QStringLiteral("Nomb_trb_prof")), QStringLiteral("prof_rgt"),
                             professionals, QStringLiteral("prof_rgt"), QStringLiteral("nomb_prf"));
    Inst_cbx = rec.bind(Ctrl_new<QComboBox>(prof, QStringLiteral("Inst_cbx")), QStringLiteral("inst_rgt"));
    setMasterLookup(Prof_trb, QString(), QStringLiteral("PROF"));

    // The combo is the patient field bound to the record. The typed code and name beside it are an
    // aid: Paci_val turns them into an entry of the combo, so the rest of the form can read the
    // patient from Paci_cbx even while it is hidden.
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), {0, 0, 1, 2}, Lay::Row);
    Paci_trb = Ctrl_new<QLineEdit>(paci, QStringLiteral("Paci_trb"));
    Paci_trb->setMaxLength(Long_col(QStringLiteral("PACIENTE_PRIN"), QStringLiteral("paci_pac")));
    Nomb_pac = Ctrl_new<QLineEdit>(paci, QStringLiteral("Nomb_pac"));
    Nomb_pac->setEnabled(false);
    Paci_cbx = rec.refer(Ctrl_new<QComboBox>(paci, QStringLiteral("Paci_cbx")), QStringLiteral("paci_rgt"),
                         QStringLiteral("PACIENTE_PRIN"), QStringLiteral("paci_rgt"), QStringLiteral("paci_pac"));
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // a button beside the patient, not a bar
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));
    // A search from the combo opens the typed boxes; Paci_val folds them away again once a patient
    // has been found.
    setLookup(Paci_cbx, [this] {
        Paci_trb->show();
        Nomb_pac->show();
        Paci_trb->setFocus(Qt::OtherFocusReason);
    });

    // Pages are addressed by position in Prof_tab, keys, entered and the section set-up below, for
    // this control and for Evolucion. Inserting or moving a page means changing those numbers too.
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 2, 0, 1, 2);
    grid.stretch(1);
    QWidget* evolution = Page_add(Detalle, QStringLiteral("Detalle(0)"), QStringLiteral("Ev&olución"));
    Aviso_lbl = Ctrl_new<QLabel>(evolution, QStringLiteral("Aviso_lbl"));
    Aviso_lbl->setText(QStringLiteral("El Profesional no Tiene Habilitada Ninguna Sección de Atención: Márquelas en la "
                                      "Pestaña \"Atenciones\" de su Ficha."));
    Aviso_lbl->setWordWrap(true);
    Aviso_lbl->hide();
    Evolucion = Ctrl_new<QTabWidget>(evolution, QStringLiteral("Evolucion"));
    QWidget* libre = Page_add(Evolucion, QStringLiteral("Evolucion(0)"), QStringLiteral("&Libre"));
    Deta_bar = Ctrl_new<QToolBar>(libre, QStringLiteral("Deta_bar"));
    Deta_trb_ = deta.bind(Rich_box(libre, QStringLiteral("Deta_trb"), Deta_bar), QStringLiteral("deta_atd_rtfs"));
    const QStringList evolutionTabs{QStringLiteral("&Gráfica"), QStringLiteral("Es&tadística"),
                                    QStringLiteral("Estructu&rada"), QStringLiteral("Imá&genes")};
    // Page 0 is the free text made above, so the names start at Evolucion(1). The pages are empty
    // here and receive their sections further down.
    for (int i = 0; i < evolutionTabs.size(); ++i)
        Page_add(Evolucion, QStringLiteral("Evolucion(%1)").arg(i + 1), evolutionTabs.at(i));

    QWidget* practices = Page_add(Detalle, QStringLiteral("Detalle(1)"), QStringLiteral("Prácticas / &Estudios"));
    Estu_trb =
        deta.bind(Rich_box(Fram_add(practices, QStringLiteral("Prac_frm_adic"), QStringLiteral("Detalles Adicionales")),
                           QStringLiteral("Estu_trb")),
                  QStringLiteral("estu_atd_rtfs"));
    QWidget* medicines = Page_add(Detalle, QStringLiteral("Detalle(2)"), QStringLiteral("&Medicación"));
    Medi_trb =
        deta.bind(Rich_box(Fram_add(medicines, QStringLiteral("Medi_frm_adic"), QStringLiteral("Detalles Adicionales")),
                           QStringLiteral("Medi_trb")),
                  QStringLiteral("medi_atd_rtfs"));
    Page_add(Detalle, QStringLiteral("Detalle(3)"), QStringLiteral("&Historia Clínica"));

    QWidget* additional = Page_add(Detalle, QStringLiteral("Detalle(4)"), QStringLiteral("A&dicionales"));
    Grid adic(additional);
    Epis_cbx = adic.field<QComboBox>(rec, QStringLiteral("Epis_cbx"), QStringLiteral("Episodio"),
                                     QStringLiteral("epis_rgt"), {0, 0});
    Posi_trb =
        adic.field<QLineEdit>(deta, QStringLiteral("Posi_trb"), QStringLiteral("Pos. de Impresión"),
                              QStringLiteral("posi_atd_impr"), {0, 1}, Bind::Upper, QStringLiteral("Renglón Inicial"));
    QGroupBox* actu = adic.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 0, 2);
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    Actu_trb_fech->setEnabled(false);
    Actu_trb_usua->setEnabled(false);
    Obra_cbx = adic.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {1, 0});
    Plan_cbx = adic.field<QComboBox>(QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cobertura"), {1, 1});
    QGroupBox* diag = adic.frame(QStringLiteral("Diag_frm"), QStringLiteral("Diagnóstico"), 1, 2);
    Diag_trb_pres = rec.bind(addText(diag, QStringLiteral("Diag_trb_pres"), QStringLiteral("Presuntivo :")),
                             QStringLiteral("diag_ate_pres"));
    Diag_cbx = rec.bind(addCombo(diag, QStringLiteral("Diag_cbx"), QStringLiteral("Estadístico :")),
                        QStringLiteral("diag_rgt"));
    Busq_box(Diag_cbx, QStringLiteral("DIAG"));
    Carg_frm = adic.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos a Liquidar"), 2, 0, 1, 2);
    auto* cargos = new QVBoxLayout(Carg_frm);
    // The professional is passed as a function because his code can change with the user, the
    // record or what is typed; the charges read it when they need it.
    charges_ = new ChargesFrame(Carg_frm, Obra_cbx, Plan_cbx, [this] { return Prof_trb->text(); });
    cargos->addWidget(charges_->tabs());
    cargos->addWidget(charges_->grid());
    // The direct-access bar (Acci_bar) sits in this frame.
    Acce_frm = adic.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos Directos"), {2, 2}, Lay::Row);
    adic.stretch(0);

    // These columns are read along with the record under names of their own, and Aten_lee takes
    // them by those names. The patient's code and name come by subselect, so a stored attention
    // can show a patient who is not among those offered today.
    rec.readAlso(QStringLiteral("[ATENCION_PRIN].aten_rgt as aten_key"));
    rec.readAlso(QStringLiteral("[ATENCION_PRIN].paci_rgt as paci_key"));
    rec.readAlso(QStringLiteral("[ATENCION_PRIN].alta as alta_ate"));
    rec.readAlso(QStringLiteral("[ATENCION_PRIN].altabaja as altabaja_ate"));
    rec.readAlso(
        QStringLiteral("(select p.paci_pac from [PACIENTE_PRIN] p where p.paci_rgt = [ATENCION_PRIN].paci_rgt) "
                       "as paci_pac_ate"));
    rec.readAlso(
        QStringLiteral("(select p.nomb_pac from [PACIENTE_PRIN] p where p.paci_rgt = [ATENCION_PRIN].paci_rgt) "
                       "as nomb_pac_ate"));
    // deta holds the three rich texts and the print position; aten_rgt ties its row to the
    // attention's.
    rec.join(deta, QStringLiteral("aten_rgt"));
    rec.rule([this](const QString& action, const QString& keyLiteral) -> Baja {
        if (action != Act::Eliminar) {
            // Annulling and restoring pass through Baja_gen, and the charges are changed after it
            // has succeeded. If they fail, the outcome becomes Failed although Baja_gen had
            // reported Done.
            const Baja done = Baja_gen(action, QStringLiteral("[ATENCION_PRIN].aten_ate"), keyLiteral, QString());
            // The charges follow the attention out of billing and back.
            if (done.outcome == Baja::Outcome::Done && !Aran_anu(Origin, rec.key()))
                return {Baja::Outcome::Failed, {}};
            return done;
        }
        return Aten_eli(rec.key()) ? Baja{Baja::Outcome::Done, {}} : Baja{Baja::Outcome::Failed, {}};
    });
    setRecord(rec, Paci_cbx);
    // Describes the read that follows a typed number: Aten_num brings the number into its stored
    // form, and Aten_lee fills the screen, with a null row when there is no stored attention to
    // show.
    CodeRead read = rec.codeRead(Paci_cbx);
    read.normalise = [](const QString& typed) { return Aten_num(typed); };
    read.fill = [this](const Recordset* row) { Aten_lee(row); };
    setCodeRead(read);

    // activated comes from a choice by the user, not from code that sets the index, so the
    // Sele_cbx calls in Aten_lee and Paci_val do not run Leer_pac a second time.
    connect(Paci_cbx, &QComboBox::activated, this, [this] {
        Paci_trb->setText(Codi_cbx(Paci_cbx).text());
        Leer_pac(false);
    });
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(); });
    connect(Plan_cbx, &QComboBox::activated, this, [this] { charges_->stampPlan(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Paci_cbx).isEmpty())
            FrmPACI::Ver_pac(Codi_cbx(Paci_cbx).text());
    });
    // The sections that keep rows of their own, each on its page; the parameter grid and tree
    // share one book of values.
    const auto plug = [this](QWidget* page, auto* section) {
        // The parameter is generic because a section is used both as a widget, for the layout, and
        // as an AttentionSection, for the list. The order of the calls below is the order in which
        // sections are loaded, checked, saved and deleted.
        page->layout()->addWidget(section);
        addSection(page, section);
    };
    // These three are kept in members because keys() forwards shortcuts to them; the other
    // sections are reached through sections_ alone.
    parameters_ = new AtenParameters(Evolucion_page(2));
    tree_ = new AtenTree(Evolucion_page(3));
    history_ = new AtenHistory(Detalle_page(3));
    plug(Evolucion_page(2), parameters_);
    plug(Evolucion_page(3), tree_);
    plug(Evolucion_page(4), new AtenImages(Evolucion_page(4)));
    plug(Detalle_page(1), new AtenPractices(Detalle_page(1)));
    plug(Detalle_page(2), new AtenMedicines(Detalle_page(2)));
    plug(Detalle_page(3), history_);
    Acci_bar = new AtenBar(Acce_frm, Paci_trb, Nomb_pac, Paci_cbx, Prof_trb);
    Acce_frm->layout()->addWidget(Acci_bar);

    connect(this, &Form::confirmed, this, [this] {
        // The print of the attention runs once the save lock is released.
        if (printed_)
            Aten_imp(printed_, Posi_trb->text());
        // Zero means nothing to print. Resetting it keeps a later confirmation from printing this
        // attention again.
        printed_ = 0;
        for (const auto& [page, section] : sections_)
            section->clearAttention();
    });
    for (QWidget* w :
         {static_cast<QWidget*>(Aten_trb), static_cast<QWidget*>(Paci_trb), static_cast<QWidget*>(Prof_trb),
          static_cast<QWidget*>(Detalle->tabBar()), static_cast<QWidget*>(Evolucion->tabBar())})
        w->installEventFilter(this);

    Llen_mae(Inst_cbx, QStringLiteral("INSTITUC_PRIN"), QStringLiteral("<NINGUNA>"), true);
    Llen_mae(Diag_cbx, QStringLiteral("DIAGNOST_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    // The coverage list is filled without an entry for none, so index -1 stands for no coverage
    // here and in Leer_pac.
    Obra_cbx->setCurrentIndex(-1);

    // The form starts with its narrowest face: professional locked, typed patient hidden, optional
    // pages hidden. Prof_apl, Prof_tab and Prof_lee open what the profile allows.
    Prof_trb->setEnabled(false);
    Inst_cbx->setEnabled(false);
    Nomb_trb_prof->setEnabled(false);
    Paci_trb->hide();
    Nomb_pac->hide();
    Detalle->setTabVisible(1, false);
    Detalle->setTabVisible(2, false);
    for (int i = 1; i < Evolucion->count(); ++i)
        Evolucion->setTabVisible(i, false);

    Tabi_ord({Aten_trb, Paci_cbx, Paci_trb, Fech_trb, Inst_cbx, Prof_trb, Diag_cbx, Diag_trb_pres, Deta_trb_, Estu_trb,
              Medi_trb, Obra_cbx, Plan_cbx});
    resize(twipsToPx(9600), twipsToPx(7200 + 285));
}

FrmATEN::~FrmATEN() = default;

// The page is stored with its section because shown() is asked about the page before the section
// is loaded, checked or saved.
void FrmATEN::addSection(QWidget* page, AttentionSection* section) { sections_.append({page, section}); }

QWidget* FrmATEN::Evolucion_page(int tab) const { return Evolucion->widget(tab); }
QWidget* FrmATEN::Detalle_page(int tab) const { return Detalle->widget(tab); }

// A page is shown while neither it nor a frame or tab holding it is hidden by the profile; a
// tab page not the current one counts as shown.
bool FrmATEN::shown(const QWidget* page) const
{
    // Climbs from the page up to the form and fails at the first hidden level. For Evolucion page
    // 3 it asks about that tab, then the frames around it, then tab 0 of Detalle, which holds
    // Evolucion.
    for (const QWidget* w = page; w && w != this; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        // A QTabWidget keeps its pages in an inner QStackedWidget, so the tab control is two
        // parents up. The stack hides the pages that are not in front, and isHidden would wrongly
        // rule those out; the tab's own visibility is asked instead.
        const auto* tabs = qobject_cast<const QStackedWidget*>(parent)
                               ? qobject_cast<const QTabWidget*>(parent->parentWidget())
                               : nullptr;
        if (tabs ? !tabs->isTabVisible(tabs->indexOf(const_cast<QWidget*>(w))) : w->isHidden())
            return false;
    }
    return true;
}

AttentionContext FrmATEN::context(const QString& action) const
{
    // A snapshot of the widgets and of rec.key() at the moment of the call. It has to be built
    // again after anything that changes them, as Aten_lee and Grab_frm do.
    const QString patient = Codi_cbx(Paci_cbx).text();
    return {.attention = rec.key(),
            .number = Aten_trb->text(),
            .patient = Paci_key(patient),
            .patientCode = patient,
            .professional = Prof_trb->text(),
            .area = Area_trb->text(),
            .action = action,
            .date = Fech_trb->date()};
}

void FrmATEN::Prof_tab(const AttentionProfile& p)
{
    // Tab visibility is more than looks: shown() reads it to decide which sections load, check and
    // save, and Carg_frm being hidden means that charges are neither loaded nor saved. The profile
    // therefore has to be applied before any of that.
    Detalle->setTabVisible(1, p.practices);
    Detalle->setTabVisible(2, p.medicines);
    Carg_frm->setHidden(!p.charges);
    Evolucion->setTabVisible(0, p.free);
    // The profile's permission is not enough here: the tab also needs the template file in the
    // Plan_par folder.
    Evolucion->setTabVisible(1, p.graphic && QFile::exists(par().Plan_par + QStringLiteral("FRMHCST.XLT")));
    Evolucion->setTabVisible(2, p.statistics);
    Evolucion->setTabVisible(3, p.structured);
    Evolucion->setTabVisible(4, p.images);
    // Without a single section the panel would stay empty with no word of why.
    bool any = Detalle->isTabVisible(1) || Detalle->isTabVisible(2);
    for (int i = 0; i < Evolucion->count(); ++i)
        any = any || Evolucion->isTabVisible(i);
    Aviso_lbl->setHidden(any);
}

// The profile of the user's own professional; a user without one types the professional.
void FrmATEN::Prof_apl()
{
    const AttentionProfile p = Perf_usu(user());
    // Under AMB the patient is typed by a user who has no professional of his own or whose profile
    // has history set. With a professional and no history, or in another area, he is picked from
    // the combo.
    const bool typed = Area_trb->text() == Ambulatory && (!p.found || p.history);
    Paci_trb->setHidden(!typed);
    Nomb_pac->setHidden(!typed);
    Paci_cbx->setHidden(typed);
    // Without an own professional there is no profile to apply yet: the tabs stay as they are
    // until Prof_lee has a typed code, and defaultCharge_ is not changed.
    if (!p.found) {
        Prof_trb->setEnabled(true);
        Inst_cbx->setEnabled(true);
        return;
    }
    Prof_tab(p);
    defaultCharge_ = p.defaultCharge;
    charges_->grid()->setProperty("Tag", defaultCharge_);
}

// A professional typed by a user who has none: his tabs, silently nothing for a code of none.
void FrmATEN::Prof_lee()
{
    // The box is enabled for users without a professional of their own; for the others Prof_apl
    // has already applied the profile. The typed professional decides the tabs but not the default
    // charge.
    if (!Prof_trb->isEnabled())
        return;
    Prof_trb->setText(Norm_txt(Prof_trb->text()));
    const QString name = Prof_nomb(Prof_trb->text());
    Nomb_trb_prof->setText(name);
    if (name.isEmpty()) {
        Prof_trb->clear();
        return;
    }
    Prof_tab(Perf_prf(Prof_trb->text()));
}

void FrmATEN::Paci_lle(const QList<OfferedPatient>& patients)
{
    Paci_cbx->clear();
    for (const OfferedPatient& p : patients)
        Agre_cbx(Paci_cbx, p.text, p.code);
    // A combo selects its first entry by itself when it is filled from empty. Without this line
    // the first patient of the list would look chosen.
    Paci_cbx->setCurrentIndex(-1);
}

void FrmATEN::Aten_lee(const Recordset* row)
{
    // Comes first because the tab visibility set here decides which sections the loop below loads.
    Prof_apl();
    AttentionContext c = context(action());
    // The row's own values replace those of context(): rec is not read until further down and the
    // combo still shows the earlier state. A null row gives 0 and an empty code, the mark of a new
    // attention.
    c.attention = row ? row->field(QStringLiteral("aten_key")).toInt() : 0;
    c.patient = row ? row->field(QStringLiteral("paci_key")).toInt() : 0;
    c.patientCode = row ? row->text(row->fieldIndex(QStringLiteral("paci_pac_ate"))) : QString();
    const bool editable = action() == Act::Nuevo || action() == Act::Abrir;
    // Sections on hidden pages are not loaded, and Guar_frm and Grab_frm pass over them by the
    // same test, so unloaded data is not written back.
    for (const auto& [page, section] : sections_)
        if (shown(page)) {
            section->loadAttention(c);
            section->setEditable(editable);
        }
    if (!Carg_frm->isHidden())
        charges_->load(Origin, c.attention);

    if (!row) {
        Paci_lle(Area_trb->text() == Ambulatory ? Paci_amb(user(), today()) : Paci_int());
    } else {
        const QString name = row->text(row->fieldIndex(QStringLiteral("nomb_pac_ate")));
        // A stored attention offers its own patient alone. The list must hold him before Sele_cbx
        // can select him, and he must be selected before Leer_pac, which takes the patient from
        // the combo.
        Paci_lle({{c.patientCode, name}});
        Sele_cbx(Paci_cbx, c.patientCode);
        Leer_pac(true);
        Paci_trb->setText(c.patientCode);
        Nomb_pac->setText(name);
    }
    // After the patient's choice: the attention's own diagnosis replaces the patient's.
    rec.read(row);
    if (!row)
        Fech_trb->setDate(today());
    // An attention that does not exist yet has no time of entry, and a null value leaves the box
    // blank.
    const QVariant alta = row ? row->field(QStringLiteral("alta_ate")) : QVariant();
    Actu_trb_fech->setText(alta.isNull() ? QString() : alta.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    Actu_trb_usua->setText(row ? row->text(row->fieldIndex(QStringLiteral("altabaja_ate"))) : QString());
    // Set after rec.read, which would otherwise have the last word over the professional's box. A
    // user without a professional starts with both boxes empty.
    if (action() == Act::Nuevo) {
        Prof_trb->setText(Prof_usu_cod(user()));
        Nomb_trb_prof->setText(Prof_trb->text().isEmpty() ? QString() : Prof_nomb(Prof_trb->text()));
    }
    // The appointment book is only reached from the day's outpatient attentions.
    Acci_bar->button(2)->setEnabled(Area_trb->text() == Ambulatory);
}

// The patient chosen: in a new attention his appointment of today is marked at once; his
// diagnosis, coverage, plan and episodes fill the form, and a new attention gets the default charge.
void FrmATEN::Leer_pac(bool loading)
{
    const int patient = Paci_key(Codi_cbx(Paci_cbx).text());
    if (action() == Act::Nuevo)
        Turn_mar(Prof_trb->text(), patient, today());
    const Recordset rs = Abre_rst(
        QStringLiteral("select diag_rgt, obra_rgt, plan_pac from [PACIENTE_PRIN] where paci_rgt = %1").arg(patient));
    // A query that failed and a patient who was not found are treated alike: diagnosis, coverage
    // and plan are left without a value.
    const bool found = rs.isOpen() && !rs.eof();
    Sele_cbx(Diag_cbx, found ? rs.text(0) : QString());
    // The order counts: the coverage is cleared and chosen first, Plan_lle then fills the plans
    // from it, and the patient's plan can be selected only once that list exists. Clearing first
    // keeps the previous patient's coverage from staying behind.
    Obra_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Obra_cbx, rs.text(1));
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Plan_cbx, rs.text(2));
    // The list is limited to this patient's episodes. When a stored attention loads, it has to be
    // ready before Aten_lee calls rec.read, which sets the episode the attention holds.
    Llen_mae(Epis_cbx, QStringLiteral("PACIENTE_EPIS"), QStringLiteral("<NINGUNO>"), true,
             QStringLiteral("paci_rgt = %1").arg(patient));
    // A stored attention shows its own lines as they were saved.
    if (loading || defaultCharge_.isEmpty() || Carg_frm->isHidden())
        return;
    Sheet* sheet = charges_->sheet();
    const QString name = Rspt_sql(
        QStringLiteral("select nomb_crg from [CARGOS_PRIN] where carg_crg = %1").arg(Lite_txt(defaultCharge_)));
    // The cells follow the sheet's columns from 0 to 6: the mark P, charge code, charge name,
    // quantity 1, coverage, plan and professional. They go to row 1, so choosing another patient
    // rewrites that line with his coverage instead of adding a second one.
    const QStringList cells{
        QStringLiteral("P"),       defaultCharge_,  name, QStringLiteral("1"), Codi_cbx(Obra_cbx).text(),
        Codi_cbx(Plan_cbx).text(), Prof_trb->text()};
    for (int column = 0; column < cells.size(); ++column)
        sheet->setText(1, column, cells.at(column));
}

void FrmATEN::Paci_val()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    if (!Paci_trb->isEnabled())
        return;
    const QString a = action();
    const QDate on = a == Act::Nuevo || a == Act::Abrir ? today() : QDate(1899, 12, 31);
    const QString name = Paci_fnc(Paci_trb, QStringLiteral("O"), true, on);
    Nomb_pac->setText(name);
    if (name.isEmpty())
        return;
    // The typed patient becomes the combo's single entry, because Leer_pac and the save read him
    // from there.
    Paci_lle({{Paci_trb->text(), name}});
    Sele_cbx(Paci_cbx, Paci_trb->text());
    Leer_pac(false);
    // A visible combo means that the boxes were opened just for a search, so they are hidden and
    // the focus goes back. Where typing is the normal way, the combo is hidden and the boxes stay.
    if (!Paci_cbx->isHidden()) {
        Paci_trb->hide();
        Nomb_pac->hide();
        Paci_cbx->setFocus(Qt::OtherFocusReason);
    }
}

void FrmATEN::Obra_cbx_Click()
{
    // A plan belongs to its coverage, so the old choice is dropped with the old list. The charge
    // lines are stamped last, when the combos already show the new coverage and no plan.
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    charges_->stampCoverage();
}

void FrmATEN::actionSet(const QString& action)
{
    // Goes through all sections, on hidden pages too, so that nothing of the previous attention
    // remains under the new action.
    for (const auto& [page, section] : sections_)
        section->clearAttention();
    // The number shown is only a proposal: a new attention takes the next one inside the lock.
    if (action == Act::Nuevo) {
        Aten_trb->setText(Aten_ult(1));
        if (Aten_trb->text().isEmpty())
            Mens_box(NumbersExhausted, MB::Critical);
        else
            leaveChecks();
        return;
    }
    Aten_trb->setText(Aten_ult(0));
    // The proposed number is selected so that the first digit typed replaces it.
    Aten_trb->selectAll();
}

// The shown tab's bar answers Ctrl with its letter, and the key then goes on to the common
// handling; Esc folds the structured evolution away and goes no further.
bool FrmATEN::keys(QKeyEvent* k)
{
    // Keys of the numeric pad carry a modifier of their own; left in, it would make both
    // comparisons below fail for them.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_Escape && mods == Qt::NoModifier)
        return tree_->Evol_cie();
    if (mods != Qt::ControlModifier)
        return false;
    const int key = k->key();
    // Evolucion sits on page 0 of Detalle, so its current tab counts only while that page is in
    // front.
    const bool evolution = Detalle->currentIndex() == 0 && Evolucion->isEnabled();
    if (evolution && Evolucion->currentIndex() == 2) {
        static const QHash<int, QString> words{{Qt::Key_V, QString(Act::Ver)},
                                               {Qt::Key_G, Graficar},
                                               {Qt::Key_R, QString(Act::AltoRed)},
                                               {Qt::Key_A, QString(Act::AltoAmp)}};
        if (words.contains(key))
            parameters_->Acci_est(words.value(key));
    } else if (evolution && Evolucion->currentIndex() == 3) {
        static const QHash<int, QString> words{{Qt::Key_V, QString(Act::Ver)}, {Qt::Key_G, Graficar}};
        if (words.contains(key))
            tree_->Acci_str(words.value(key));
    } else if (Detalle->currentIndex() == 3) {
        // The letters are mapped per tab because their meaning changes: Ctrl+G is Graficar on the
        // statistics and structured tabs but Guardar on the history.
        static const QHash<int, QString> words{
            {Qt::Key_V, QString(Act::Ver)}, {Qt::Key_I, QString(Act::Imprimir)}, {Qt::Key_G, QString(Act::Guardar)}};
        if (words.contains(key))
            history_->Hist_acc(words.value(key));
    }
    return false;
}

// Entering a tab control gives the keyboard to the working control of its current tab.
QWidget* FrmATEN::entered(const QObject* tabBar) const
{
    // The grids and trees belong to the sections, so they are found by object name; renaming one
    // there silently ends the jump here.
    const auto named = [this](const char* name) { return findChild<QWidget*>(QLatin1String(name)); };
    // Practices and medicines have tabs of their own inside the page, and their grid takes the
    // keyboard just when the first of those is in front. A null result leaves the focus on the tab
    // bar.
    const auto onFirst = [this](const char* tabs) {
        const auto* t = findChild<QTabWidget*>(QLatin1String(tabs));
        return t && t->currentIndex() == 0;
    };
    if (tabBar == Detalle->tabBar()) {
        switch (Detalle->currentIndex()) {
        case 1:
            return onFirst("Practicas") ? named("Prac_hoj") : nullptr;
        case 2:
            return onFirst("Medicamentos") ? named("Medi_hoj") : nullptr;
        case 3:
            return named("Hist_hoj");
        default:
            return nullptr;
        }
    }
    switch (Evolucion->currentIndex()) {
    case 0:
        return Deta_trb_;
    case 2:
        return named("Esta_hoj");
    case 3:
        return named("Estr_tvw");
    default:
        return nullptr;
    }
}

bool FrmATEN::eventFilter(QObject* watched, QEvent* e)
{
    // Events can arrive while the constructor is still at work. tree_ serves as the sign that the
    // controls exist, since entered() and keys() use them without a test.
    if (tree_ && (watched == Detalle->tabBar() || watched == Evolucion->tabBar()) && e->type() == QEvent::FocusIn)
        if (QWidget* into = entered(watched); into && into->isEnabled())
            into->setFocus(Qt::OtherFocusReason);
    if (tree_ && e->type() == QEvent::KeyPress) {
        QWidget* f = QApplication::focusWidget();
        // An unhandled key press travels from the focused widget up through its parents, and the
        // filter may see it at several stops. Acting just at the focused widget makes Ctrl+G run
        // once; the form stands in when nothing inside it has the focus.
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        if (here && keys(static_cast<QKeyEvent*>(e)))
            return true;
    }
    if (watched == Aten_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Aten_trb);
    if (watched == Paci_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Paci_trb);
    // F5 moves on to the next control and is consumed. The patient is not validated here but in
    // the FocusOut that the move brings about.
    if (watched == Paci_trb && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
        focusNextChild();
        return true;
    }
    // Both codes are looked up on leaving the box rather than at each key, and leftByUser decides
    // which losses of focus count.
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e))
        Paci_val();
    if (watched == Prof_trb && e->type() == QEvent::FocusOut && leftByUser(e))
        Prof_lee();
    return Form::eventFilter(watched, e);
}

QStringList FrmATEN::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

bool FrmATEN::Vali_frm(const QString&)
{
    // All three are checked, each painting its own box.
    const bool patient = Cbx_req(Paci_cbx);
    // Where the patient is typed, its code box is what the user is sent back to.
    if (Paci_cbx->isHidden())
        Colr_fnd(Paci_trb, patient ? normalColor() : ErrorColor);
    const bool number = !Codi_req(Aten_trb).isEmpty();
    const bool professional = !Prof_trb->text().trimmed().isEmpty();
    // Joined only here: && over the calls themselves would skip the later ones after a first
    // failure, and their boxes would not be painted.
    return patient && number && professional;
}

bool FrmATEN::Guar_frm(const QString& action)
{
    // A blank number was told by the validity check: no action goes on with it.
    if (Aten_trb->text().trimmed().isEmpty())
        return false;
    // Opening an attention is an edit, so it writes like a new one. The charge and section checks
    // apply to these two actions, the check for liquidated charges to the others as well.
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    const int key = rec.key();
    if (writes && !Carg_frm->isHidden()) {
        const QList<VoucherChargeLine> lines = charges_->lines();
        // Cant_ctr gives the index of a line with a bad quantity, and a negative number when there
        // is none. Index 0 is a real line, hence the test with >= 0.
        if (const int bad = Cant_ctr(lines); bad >= 0) {
            Mens_box(Cant_msg(lines.at(bad)), MB::Critical);
            return false;
        }
        // The attention's own stored lines are in the grid: they are not counted twice.
        if (Limi_ctr(action, Codi_cbx(Paci_cbx).text(), charges_->grid(), Fech_trb->date(),
                     action == Act::Abrir ? Aten_tar(key) : 0))
            return false;
    }
    // Deleting the attention deletes the request and prescription it raised with their charges:
    // a liquidated line among those refuses it too.
    bool raisedLiquidated = false;
    // The attention's key finds the request and the prescription, but Liqu_ctr wants the number of
    // each under its own mark. If the attention raised request 812, the call asks for EST with
    // 812. One liquidated hit is enough, and || then skips the remaining query.
    if (action == Act::Eliminar)
        for (const auto& [origin, number] :
             {std::pair{"EST", "select estu_est from [ESTUDIOS_PRIN] where aten_rgt = %1"},
              std::pair{"REC", "select rece_rec from [RECETAS_PRIN] where aten_rgt = %1"}})
            raisedLiquidated =
                raisedLiquidated
                || Liqu_ctr(action, QLatin1String(origin), Rspt_sql(QString::fromLatin1(number).arg(key)));
    if (raisedLiquidated || Liqu_ctr(action, Origin, Aten_trb->text())) {
        Mens_box(QStringLiteral("Existen Cargos Liquidados !!"), MB::Critical);
        return false;
    }
    if (writes) {
        // One context serves all sections, so they are judged on the same patient, professional
        // and date.
        const AttentionContext c = context(action);
        for (const auto& [page, section] : sections_)
            if (shown(page) && !section->checkAttention(c).isEmpty())
                return false;
    }
    return true;
}

bool FrmATEN::Grab_frm(const QString& action)
{
    // Cleared first, so that a save which stops halfway does not leave the number of an earlier
    // print waiting.
    printed_ = 0;
    if (action == Act::Nuevo) {
        // Two users may have been offered the same number. If both saw 1501 and the first has
        // stored it, the second gets 1502 here, and the box is changed before Grab_rec stores it.
        const QString number = Aten_ult(1);
        if (number.isEmpty())
            return refuse(NumbersExhausted);
        Aten_trb->setText(number);
    }
    if (action == Act::Eliminar) {
        // A protocol made on the raised request would be left without it.
        if (const QString held = Estu_ref(Estu_atn(rec.key())); !held.isEmpty())
            return refuse(held);
        // The sections delete their rows before Grab_rec removes the attention those rows hang
        // from. There is no test of shown() here: rows may exist on a page that the present
        // profile hides.
        const AttentionContext c = context(action);
        for (const auto& [page, section] : sections_)
            if (!section->deleteAttention(c))
                return false;
    }
    // The patient it had before this save: saved again for him, it keeps its admission.
    const int stored = action == Act::Abrir ? Vouc_pac(QStringLiteral("ATE"), rec.key()) : 0;
    if (!Grab_rec(rec, action))
        return false;
    // The professional's key and whether his attentions are printed, read once.
    const Recordset prof =
        Abre_rst(QStringLiteral("select prof_rgt, impr_prf_aten from [PROFESIO_PRIN] where prof_prf = %1")
                     .arg(Lite_txt(Prof_trb->text())));
    // A missing professional is not an error at this point: nothing is printed, and his key counts
    // as 0 further down.
    const bool known = prof.isOpen() && !prof.eof();
    const bool prints = known && prof.text(1) == QLatin1String("1");
    // For annulling, deleting and printing, Grab_rec has done all the writing there is. Printing
    // is merely noted in printed_, for the confirmed handler to carry out.
    if (action != Act::Nuevo && action != Act::Abrir) {
        if (action == Act::Imprimir && prints)
            printed_ = rec.key();
        return true;
    }
    // Built after Grab_rec because a new attention gets its key there, and the sections and
    // charges below are stored under that key.
    const AttentionContext c = context(action);
    // The formatted texts were saved through deta's bindings; Aten_grb receives the same three
    // boxes as plain text, in the order evolution, studies, medication.
    if (!Aten_grb(c.attention, c.patient, stored, par().Usua_par,
                  {plainText(Deta_trb_), plainText(Estu_trb), plainText(Medi_trb)}))
        return false;
    for (const auto& [page, section] : sections_)
        if (shown(page) && !section->saveAttention(c))
            return false;
    // A hidden frame means that the charges were not loaded, so the stored ones are left alone
    // instead of being replaced by an empty grid. The last argument tells a reopened attention
    // from a new one.
    if (!Carg_frm->isHidden()
        && !Aran_grb({.origin = Origin,
                      .voucher = c.attention,
                      .patient = c.patient,
                      .date = Lite_fch(Fech_trb->date()),
                      .user = par().Usua_par,
                      .authorisedBy = {},
                      .authorisedAt = {}},
                     charges_->lines(), action == Act::Abrir))
        return false;
    // The attention gives the patient its presumptive diagnosis normalised; a request gives it as typed.
    if (!Diag_grb(c.patientCode, Codi_cbx(Diag_cbx).text().toInt(), Norm_txt(Diag_trb_pres->text())))
        return false;
    // Closes what Leer_pac began with Turn_mar when the patient was chosen, and like it applies to
    // new attentions alone.
    if (action == Act::Nuevo && !Turn_sal(known ? prof.text(0).toInt() : 0, c.patient, today()))
        return false;
    // Set after the last step that can fail, so an attention that was not fully saved is not sent
    // to print.
    if (prints)
        printed_ = c.attention;
    return true;
}

QString FrmATEN::Deta_trb(const QString&) const
{
    // Gives a line such as "1502 - 340" followed by two blanks and the patient's text from the
    // combo. The method shares its name with the evolution box, whose member ends in an underscore
    // to keep the two apart.
    return Aten_trb->text() + QStringLiteral(" - ") + Codi_cbx(Paci_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Paci_cbx);
}

} // namespace velmor
