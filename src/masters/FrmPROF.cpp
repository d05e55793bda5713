/*
 * Edits one professional: a main and a detail row bound to the fields, a weekly scheme kept by a
 * SchemePanel, and a grid of fees for each coverage plan. Prof_lee loads the scheme and the grid
 * by code, then the bound fields, and last the defaults and the address. Two switches, for
 * appointments and for coverages, decide through Tabs_vis which tabs show. Grab_frm checks the
 * scheme and the amounts before it writes, saves the records, and then stores the scheme and the
 * fees under the numeric key, Plan_grb replacing the fee rows as a whole.
 */
#include "masters/FrmPROF.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/required.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "masters/addressparts.h"
#include "masters/chargelookup.h"
#include "masters/logic/charges.h"
#include "masters/schemepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Profesional");

// The address parts: street, postcode, locality, province and contact.
const QStringList Address{QStringLiteral("dire_prd"), QStringLiteral("cpos_prd"), QStringLiteral("loca_prd"),
                          QStringLiteral("pcia_prd"), QStringLiteral("celu_prd")};

// The fee grid's columns: coverage key and name, plan code (kept and shown), the two amounts.
enum FeeColumn { CoverageKey = 0, CoverageName = 1, PlanKey = 2, PlanShown = 3, CoverageAmount = 4, PatientAmount = 5 };
// Used both as the format of the amount columns and for the cells Plan_lee writes directly, so
// that typed and stored amounts look alike.
const QString FeeMask = QStringLiteral("#####0.00");

// The tabs of Detalle.
enum Tab { TurnTab = 0, AtenTab = 1, AranTab = 2 };

// The speciality a new professional starts with, when the environment has it.
const QString GeneralPractice = QStringLiteral("CM");

} // namespace

FrmPROF::FrmPROF() : Form(QStringLiteral("FrmPROF"), QStringLiteral("PROFESIONALES"))
{
    Arma_bar({Act::ABM});

    // The user works with the code prof_prf; the fees and the scheme are stored under the number
    // that prin.key() gives.
    Prof_trb =
        prin.key(addCode(QStringLiteral("Prof_frm"), QStringLiteral("Prof_trb")), QStringLiteral("prof_prf"), Kind);
    setLookup(Prof_trb, [this] { Busq_abr(QStringLiteral("PROF"), Prof_trb, QString()); });

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_prf"), {0, 0, 1, 2}, Bind::Required);
    Titu_cbx = grid.field<QComboBox>(prin, QStringLiteral("Titu_cbx"), QStringLiteral("Título"),
                                     QStringLiteral("titu_prf"), {0, 2});
    Matr_trb = grid.field<QLineEdit>(prin, QStringLiteral("Matr_trb"), QStringLiteral("Matrícula"),
                                     QStringLiteral("matr_prf"), {1, 0});
    Domi_trb =
        Domi_add(this, deta, grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 1, 1, 2), Address);
    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Comunicación"), 2, 0);
    Tele_trb =
        deta.bind(addText(comu, QStringLiteral("Tele_trb"), QStringLiteral("Teléfonos :")), QStringLiteral("tele_prd"));
    // Fewer characters than the column takes, as the card has always offered.
    Narr_box(Tele_trb, 24);
    Mail_trb = deta.bind(addText(comu, QStringLiteral("Mail_trb"), QStringLiteral("e-Mail :")),
                         QStringLiteral("mail_prd"), Bind::AsTyped);
    // Not marked as required in the binding: Vali_frm demands the speciality with a check of its
    // own.
    Espe_cbx = grid.field<QComboBox>(prin, QStringLiteral("Espe_cbx"), QStringLiteral("Especialidad"),
                                     QStringLiteral("espe_prf"), {2, 1});
    Sect_cbx = grid.field<QComboBox>(prin, QStringLiteral("Sect_cbx"), QStringLiteral("Sector"),
                                     QStringLiteral("sect_rgt"), {2, 2});
    Inst_cbx = grid.field<QComboBox>(prin, QStringLiteral("Inst_cbx"), QStringLiteral("Institución"),
                                     QStringLiteral("inst_rgt"), {3, 0});
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_prd"), {3, 1});
    QGroupBox* gest = grid.frame(QStringLiteral("Gest_frm"), QStringLiteral("Gestión"), 3, 2);

    // The pages must be added in the order of the Tab constants, since Tabs_vis addresses them by
    // index: Turnos is 0, Atenciones 1 and Arancelamiento 2.
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 4, 0, 1, 3);
    // "&Turnos": the appointment settings, the weekly scheme below them.
    QWidget* turnos = Page_add(Detalle, QStringLiteral("Turn_tab"), QStringLiteral("&Turnos"));
    QGroupBox* turn = Fram_new(turnos, QStringLiteral("Turn_frm"), QStringLiteral("Tratam. de Turnos"));
    turnos->layout()->addWidget(turn);
    // "Aten&ciones": what the attention form offers and prints, and how practices and medication are entered.
    QWidget* atenciones = Page_add(Detalle, QStringLiteral("Aten_tab"), QStringLiteral("Aten&ciones"));
    Grid aten(atenciones);
    QGroupBox* hist = aten.frame(QStringLiteral("Hist_frm"), QStringLiteral("Historia Clínica"), 0, 0);
    QGroupBox* carp = aten.frame(QStringLiteral("Carp_frm"), QStringLiteral("Carpetas Adicionales"), 0, 1);
    QGroupBox* impr = aten.frame(QStringLiteral("Impr_frm"), QStringLiteral("Impresiones"), 0, 2);

    // The switches, bound in the order the stored row is shown; the appointment settings side by side.
    struct Switch {
        // Points at the form's member, so the loop below can store each box it creates where the
        // rest of the code looks for it.
        QCheckBox** box;
        QGroupBox* frame;
        const char *name, *caption, *column;
    };
    // Each entry gives the member, the frame, the object name, the caption and the column. A new
    // switch needs its line here, a member and a place in the tab order below.
    for (const Switch& c : std::initializer_list<Switch>{
             {&Turn_trb, gest, "Turn_trb", "Administ. de Turnos", "turn_prf"},
             {&Obra_trb, gest, "Obra_trb", "Atiende Cob. Méd.", "obra_prf"},
             {&Hist_trb, gest, "Hist_trb", "Pac. Nº Hist. Clín.", "hist_prf"},
             {&Turn_trb_conf, turn, "Turn_trb_conf", "Requiere Confirmación", "turn_prf_conf"},
             {&Turn_trb_pres, turn, "Turn_trb_pres", "Requiere Asistencia", "turn_prf_pres"},
             {&Turn_trb_dema, turn, "Turn_trb_dema", "Libre Demanda", "turn_prf_dema"},
             {&Turn_trb_sobr, turn, "Turn_trb_sobr", "Admite Sobreturnos", "turn_prf_sobr"},
             {&Turn_trb_carg, turn, "Turn_trb_carg", "Cargos", "turn_prf_carg"},
             {&Impr_trb_turn, turn, "Impr_trb_turn", "Imprime Ticket", "impr_prf_turn"},
             {&Aten_trb_libr, hist, "Aten_trb_libr", "Libre", "aten_prf_libr"},
             {&Aten_trb_stan, hist, "Aten_trb_stan", "Gráfica", "aten_prf_stan"},
             {&Aten_trb_esta, hist, "Aten_trb_esta", "Estadística", "aten_prf_esta"},
             {&Aten_trb_estr, hist, "Aten_trb_estr", "Estructurada", "aten_prf_estr"},
             {&Aten_trb_imag, hist, "Aten_trb_imag", "Imágenes", "aten_prf_imag"},
             {&Aten_trb_prac, carp, "Aten_trb_prac", "Prácticas y Estudios", "aten_prf_prac"},
             {&Aten_trb_medi, carp, "Aten_trb_medi", "Medicación", "aten_prf_medi"},
             {&Aten_trb_carg, carp, "Aten_trb_carg", "Cargos", "aten_prf_carg"},
             {&Impr_trb_aten, impr, "Impr_trb_aten", "Atenciones", "impr_prf_aten"},
             {&Impr_trb_estu, impr, "Impr_trb_estu", "Prácticas / Estudios", "impr_prf_estu"},
             {&Impr_trb_rece, impr, "Impr_trb_rece", "Medicación", "impr_prf_rece"},
         }) {
        // The captions carry accents and signs such as "Nº", so they are decoded as UTF-8. Names
        // and columns are plain ASCII, for which Latin-1 is enough.
        const QString name = QLatin1String(c.name), caption = QString::fromUtf8(c.caption);
        *c.box = prin.bind(c.frame == turn ? Row_add<QCheckBox>(turn, name, caption) : addCheck(c.frame, name, caption),
                           QLatin1String(c.column));
    }
    // The panel is given Turn_trb_dema, so it can be built only after the loop has created that
    // box.
    scheme = new SchemePanel(*this, turnos, Turn_trb_dema);
    // Takes up the spare height, so the settings and the scheme stay at the top. The cast relies
    // on the page having a box layout.
    static_cast<QBoxLayout*>(turnos->layout())->addStretch(1);
    // Shown as stored and written back unchanged: this form does not switch it.
    Aten_trb_stan->setEnabled(false);
    // The record stores the letter of the chosen option: "C" for coded entry, "L" for free entry.
    Estu_trb = prin.bind(
        aten.put(new OptionGroup(atenciones, QStringLiteral("Estu_frm"), QStringLiteral("Ingreso de Prácticas"),
                                 {{"Estu_trb(0)", "Codificado", "C"}, {"Estu_trb(1)", "Libre", "L"}}),
                 1, 0),
        QStringLiteral("ingr_prf_estu"));
    Rece_trb = prin.bind(
        aten.put(new OptionGroup(atenciones, QStringLiteral("Rece_frm"), QStringLiteral("Ingreso de Medicación"),
                                 {{"Rece_trb(0)", "Codificado", "C"}, {"Rece_trb(1)", "Libre", "L"}}),
                 1, 1),
        QStringLiteral("ingr_prf_rece"));
    // Only one of the two structured evolutions is offered.
    connect(Aten_trb_esta, &QCheckBox::toggled, this, [this](bool on) {
        // Clearing the other box fires its own signal with false, which does nothing, so the two
        // handlers cannot chase each other. Both boxes may be off at once.
        if (on)
            Aten_trb_estr->setChecked(false);
    });
    // The same rule from the other side; without it, ticking Estructurada would leave Estadística
    // on.
    connect(Aten_trb_estr, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Aten_trb_esta->setChecked(false);
    });

    feesPage(Page_add(Detalle, QStringLiteral("Aran_tab"), QStringLiteral("A&rancelamiento")));

    // The order runs tab by tab and can be put together only now, when the scheme's widgets, the
    // option buttons and the fee page exist.
    QList<QWidget*> order{Prof_trb,      Nomb_trb,      Titu_cbx,     Matr_trb,      Domi_trb,      Tele_trb,
                          Mail_trb,      Espe_cbx,      Sect_cbx,     Inst_cbx,      Obse_trb,      Turn_trb,
                          Obra_trb,      Hist_trb,      Detalle,      Turn_trb_conf, Turn_trb_pres, Turn_trb_sobr,
                          Impr_trb_turn, Turn_trb_dema, Turn_trb_carg};
    order += scheme->tabOrder();
    order += {Aten_trb_libr, Aten_trb_stan, Aten_trb_esta, Aten_trb_estr, Aten_trb_imag, Aten_trb_prac,
              Aten_trb_medi, Aten_trb_carg, Impr_trb_aten, Impr_trb_estu, Impr_trb_rece};
    // An option group is no single stop: each of its buttons is listed.
    for (OptionGroup* mode : {Estu_trb, Rece_trb})
        for (QRadioButton* option : mode->buttons())
            order << option;
    order += {Plan_hoj, Carg_trb_turn, Carg_trb_aten};
    Tabi_ord(order);

    Llen_mae(Titu_cbx, QStringLiteral("TITULOS_PRIN"), QStringLiteral("<NINGUNO>"));
    // No "none" entry is passed for the speciality, unlike its three neighbours, in keeping with
    // the check in Vali_frm.
    Llen_mae(Espe_cbx, QStringLiteral("ESPECIAL_PRIN"));
    Llen_mae(Sect_cbx, QStringLiteral("SECTORES_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Llen_mae(Inst_cbx, QStringLiteral("INSTITUC_PRIN"), QStringLiteral("<NINGUNA>"), true);

    prin.join(deta);
    // The key is asked for when the rule runs, so it belongs to the professional then on the form.
    prin.rule([this](const QString& action, const QString&) { return Prof_baj(action, prin.key()); });
    setRecord(prin, Nomb_trb);
    CodeRead read = prin.codeRead(Nomb_trb);
    // The standard fill is replaced because the scheme, the fee grid, the address and the defaults
    // are not bound fields.
    read.fill = [this](const Recordset* row) { Prof_lee(row); };
    setCodeRead(read);

    // toggled also fires when code changes the box, not only on a click. Switching appointments on
    // therefore brings their tab to the front, while switching coverages only shows or hides a
    // tab.
    connect(Turn_trb, &QCheckBox::toggled, this, [this] { Tabs_vis(true); });
    connect(Obra_trb, &QCheckBox::toggled, this, [this] { Tabs_vis(false); });
    resize(990, 740);
}

// "A&rancelamiento": the fees of each plan and the default charges.
void FrmPROF::feesPage(QWidget* aran)
{
    QGroupBox* planFrame = Fram_new(aran, QStringLiteral("Plan_frm"), QStringLiteral("Coberturas Médicas"));
    aran->layout()->addWidget(planFrame);
    new QVBoxLayout(planFrame);
    Plan_hoj = Ctrl_new<QTableWidget>(planFrame, QStringLiteral("Plan_hoj"));
    // Columns 0 and 2 have no title: they hold the coverage key and the plan code that Plan_grb
    // writes, next to the name and plan shown in 1 and 3. The order must match FeeColumn.
    Form_hoj(Plan_hoj, QStringLiteral("|<Cobertura Médica           ||<Plan         |>$Ob.Social|>$Paciente "));
    Plan_hoj->setMinimumHeight(160);
    fees_ = new Sheet(Plan_hoj);
    // Only the two amounts are set up as typed columns; the others are filled by Plan_lee alone.
    fees_->setColumn(CoverageAmount, {SheetColumn::Amount, 0, FeeMask});
    fees_->setColumn(PatientAmount, {SheetColumn::Amount, 0, FeeMask});

    QGroupBox* cargFrame = Fram_new(aran, QStringLiteral("Carg_frm"), QStringLiteral("Cargos por Omisión"));
    aran->layout()->addWidget(cargFrame);
    Grid charges(cargFrame);
    charges.stretch(2);
    // The default charges are kept by key: the charge of exactly the code typed, or none.
    struct Charge {
        // Both point at members of the form: the box for the code and the one beside it for the
        // charge's name.
        QLineEdit **box, **shown;
        const char *name, *shownName, *caption, *column;
    };
    // The label, the code box and the name box share a row. The counter moves on only with the
    // name box, which must therefore stay the last of the three.
    int row = 0;
    for (const Charge& c : std::initializer_list<Charge>{
             {&Carg_trb_turn, &Nomb_crg_turn, "Carg_trb_turn", "Nomb_crg_turn", "Turnos :", "carg_rgt_turn"},
             {&Carg_trb_aten, &Nomb_crg_aten, "Carg_trb_aten", "Nomb_crg_aten", "Atenciones :", "carg_rgt_aten"},
         }) {
        const QString column = QLatin1String(c.column), table = QStringLiteral("CARGOS_PRIN");
        charges.put(new QLabel(QString::fromUtf8(c.caption), cargFrame), row, 0);
        // The professional's row stores the charge's number carg_rgt, while the box shows and
        // takes its code carg_crg. The name box below follows the same number and is for display
        // only.
        QLineEdit* box = *c.box = prin.refer(charges.add<QLineEdit>(QLatin1String(c.name), row, 1), column, table,
                                             QStringLiteral("carg_rgt"), QStringLiteral("carg_crg"));
        *c.shown = prin.show(charges.add<QLineEdit>(QLatin1String(c.shownName), row++, 2), column, table,
                             QStringLiteral("carg_rgt"), QStringLiteral("nomb_crg"));
        (*c.shown)->setEnabled(false);
        // The pointer is copied into the lambda, because the table entry and the loop's locals are
        // gone by the time the lookup opens. The "P" is the same one eventFilter passes to
        // Carg_fnc, so the search and the typed code go by the same letter.
        setLookup(box, [box] { Busq_abr(QStringLiteral("CARG"), box, QStringLiteral("P")); });
    }
}

FrmPROF* FrmPROF::Ver_prf(const QString& code)
{
    // Each call makes a form of its own and hands it to the caller, so several professionals can
    // be open side by side.
    auto* form = new FrmPROF;
    form->Ver_cod(code);
    return form;
}

// ---- reading ----

void FrmPROF::Prof_lee(const Recordset* row)
{
    // The scheme and the fees are loaded by the typed code, not from the row, so a code without a
    // professional also gets its grid of plans.
    scheme->load(Prof_trb->text());
    Plan_lee(Prof_trb->text());
    // Has to come before the defaults below, which would otherwise be overwritten by what the
    // record sets.
    prin.read(row);
    if (row) {
        // Anything but "L" (Null and blank among them) is entered by code.
        for (OptionGroup* mode : {Estu_trb, Rece_trb})
            if (mode->code() != u"L")
                mode->setCode(QStringLiteral("C"));
    } else {
        // A code without a professional starts with free entry, the opposite of a stored row,
        // where a missing letter counts as "C".
        Estu_trb->setCode(QStringLiteral("L"));
        Rece_trb->setCode(QStringLiteral("L"));
        Obra_trb->setChecked(true);
        Hist_trb->setChecked(true);
        Sele_cbx(Espe_cbx, GeneralPractice);
    }
    // Five columns share the address box, so it is filled here and not by the record.
    Domi_trb->setText(Domi_lee(row, Address));
    // The tabs show what the card read, even when its boxes kept their state.
    Tabs_vis(false);
}

// Lays out one line for every plan of every coverage and puts the professional's stored amounts on
// the matching lines. The lines come from the plans, so a coverage without plans does not appear.
void FrmPROF::Plan_lee(const QString& code)
{
    fees_->clearLines();
    // Spans of the last read are dropped, so the merging at the end starts from single cells.
    Plan_hoj->clearSpans();
    // Every plan of every coverage, then the professional's fees, each right after its plan.
    Recordset rs = Abre_rst(
        QStringLiteral("select o.obra_rgt, o.nomb_obr, p.plan_obp, null as impo_obra, null as impo_paci, 0 as orden "
                       "from [OBRASOCI_PRIN] o inner join [OBRASOCI_PLAN] p on p.obra_rgt = o.obra_rgt "
                       "union all "
                       "select o.obra_rgt, o.nomb_obr, p.plan_obp, f.impo_prp_obra, f.impo_prp_paci, 1 "
                       "from [PROFESIO_PLAN] f "
                       "inner join [PROFESIO_PRIN] r on r.prof_rgt = f.prof_rgt "
                       "inner join [OBRASOCI_PRIN] o on o.obra_rgt = f.obra_rgt "
                       "inner join [OBRASOCI_PLAN] p on p.obra_rgt = f.obra_rgt and p.plan_obp = f.plan_prp "
                       "where r.prof_prf = %1 "
                       "order by 2, 1, 3, 6")
            .arg(Lite_txt(code)));
    // The sheet line of the plan read last. It is 0 until a plan has come, and the row > 0 test
    // below then skips an amount that has no line to go to.
    int row = 0;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // The last sort key puts a plan's own row (0) just before its fee row (1). A plan with a
        // fee thus gives two rows but one line: the first adds it, the second fills its amounts.
        if (rs.field(5).toInt() == 0) {
            // The plan code goes in twice, once as the key to be stored and once as the text
            // shown.
            row = fees_->addLine({rs.text(0), rs.text(1), rs.text(2), rs.text(2)});
            continue;
        }
        for (int c : {CoverageAmount, PatientAmount}) {
            // The sheet holds the plan twice and the query once, so the fields lie one place to
            // the left: sheet columns 4 and 5 come from fields 3 and 4.
            const QVariant v = rs.field(c - 1);
            // A stored amount is shown as stored, 0 as 0.00.
            if (row > 0 && !v.isNull())
                setCell(Plan_hoj, row - 1, c, QVariant::fromValue(Decimal::fromVariant(v)), FeeMask);
        }
    }
    // A coverage's name once over its plans.
    for (int first = 1; first <= fees_->lines();) {
        int last = first;
        while (last < fees_->lines() && fees_->text(last + 1, CoverageKey) == fees_->text(first, CoverageKey))
            ++last;
        // A single line needs no span, and Qt complains about one that covers a single cell.
        if (last > first)
            Plan_hoj->setSpan(first - 1, CoverageName, last - first + 1, 1);
        first = last + 1;
    }
    fees_->paint();
}

// Shows the tabs that the two switches call for; Atenciones is never hidden. A hidden tab keeps
// its contents, so switching back on brings them back as they were.
void FrmPROF::Tabs_vis(bool turnChanged)
{
    const bool turns = Turn_trb->isChecked();
    const bool fees = Obra_trb->isChecked();
    Detalle->setTabVisible(TurnTab, turns);
    Detalle->setTabVisible(AranTab, fees);
    // One for Atenciones and one for each switch that is on: 3 with both, 2 with either, 1 with
    // none.
    Detalle->setProperty("TabsPerRow", 1 + (turns ? 1 : 0) + (fees ? 1 : 0));
    // The tab comes forward only when the appointments switch itself changed to on. After a read
    // or a change of the coverage switch, Prof_lee and its signal pass false and the current tab
    // is left alone.
    if (turnChanged && turns)
        Detalle->setCurrentIndex(TurnTab);
}

// ---- the action cycle ----

void FrmPROF::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Prof_trb, Prop_tab(QStringLiteral("PROFESIO_PRIN"), QStringLiteral("prof_prf"), action));
    // With the proposal selected, the first key typed replaces it.
    Prof_trb->selectAll();
}

bool FrmPROF::eventFilter(QObject* watched, QEvent* e)
{
    // Neither this branch nor the one for the charges consumes the event: it goes on to the base
    // filter. Only Domi_foc can stop it.
    if (watched == Prof_trb && e->type() == QEvent::FocusIn) {
        Sele_txt(Prof_trb);
    } else if (Domi_foc(this, Domi_trb, Tele_trb, watched, e)) {
        return true;
    } else if (e->type() == QEvent::FocusOut && (watched == Carg_trb_turn || watched == Carg_trb_aten)) {
        // The cast holds because the type was tested just above. Going to another window or
        // opening a popup, such as the box's context menu, does not count as leaving the box, so
        // the charge is not looked up then.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* box = static_cast<QLineEdit*>(watched);
            // The code is normalised in the box first, so the lookup and the later save work on
            // the same text.
            box->setText(Norm_txt(box->text()));
            // The name found goes to the disabled box beside the code, so the user sees at once
            // which charge the code stands for.
            const QString name = Carg_fnc(box, QStringLiteral("P"), QStringLiteral("N"));
            (box == Carg_trb_turn ? Nomb_crg_turn : Nomb_crg_aten)->setText(name);
        }
    }
    return Form::eventFilter(watched, e);
}

bool FrmPROF::Vali_frm(const QString& action)
{
    // Every check runs, so that each field in fault is painted.
    const bool card = Form::Vali_frm(action);
    // Cbx_req stands before card in the &&, so it runs even when the card has already failed. An
    // entry whose code is blank counts as no speciality.
    return Cbx_req(Espe_cbx, !Codi_cbx(Espe_cbx).text().trimmed().isEmpty()) && card;
}

bool FrmPROF::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes) {
        // All reasons to refuse are looked for before the first write: the scheme's here, then
        // each amount's.
        if (const QString why = scheme->refusal(); !why.isEmpty())
            return refuse(why);
        for (int r = 1; r <= fees_->lines(); ++r)
            for (int c : {CoverageAmount, PatientAmount}) {
                // Names the faulty cell for the message by amount, coverage and plan, as in
                // "$Paciente de X (Y)". The three texts go in with one arg call, so a "%2" inside
                // a name is not taken for a placeholder.
                const QString what =
                    QStringLiteral("%1 de %2 (%3)")
                        .arg(c == CoverageAmount ? QStringLiteral("$Ob.Social") : QStringLiteral("$Paciente"),
                             fees_->text(r, CoverageName), fees_->text(r, PlanShown));
                const QString column =
                    c == CoverageAmount ? QStringLiteral("impo_prp_obra") : QStringLiteral("impo_prp_paci");
                // Each amount is tested against the column it will be stored in, so a value the
                // table cannot hold is told with its plan and does not fail halfway through the
                // inserts.
                if (const QString why = Deta_unfit(QStringLiteral("PROFESIO_PLAN"),
                                                   {column, QVariant::fromValue(fees_->amount(r, c))}, what);
                    !why.isEmpty())
                    return refuse(why);
            }
    }
    if (!Grab_rec(prin, action))
        return false;
    // Actions other than Nuevo and Abrir write neither scheme nor fees.
    if (!writes)
        return true;
    // A new professional has no number until the record is saved, and both the scheme and the fees
    // are stored under it.
    const int prof = prin.key();
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Esquema Horario"));
    // When the scheme fails to save, the fees are not touched and the confirmation is reported as
    // failed.
    if (!scheme->save(prof))
        return false;
    return Plan_grb(prof);
}

// Replaces the professional's fees: all rows are deleted and the lines with an amount are inserted
// again. The delete comes before the test of Obra_trb, so switching coverages off and confirming
// removes the stored fees.
bool FrmPROF::Plan_grb(int professional)
{
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Cobertura de Obras Sociales"));
    if (!Elim_sql(QStringLiteral("delete from [PROFESIO_PLAN] where prof_rgt = %1").arg(professional)))
        return false;
    // Fees are kept only for a professional who attends coverages.
    if (!Obra_trb->isChecked())
        return true;
    // Lines are added to the grid only by Plan_lee, one for each plan, so no pair of coverage and
    // plan is inserted twice as long as the plans themselves are distinct.
    for (int r = 1; r <= fees_->lines(); ++r) {
        // A plan with both amounts at 0 gets no row and comes back with empty cells. With 100 and
        // 0 the row is stored, and the 0 comes back as 0.00.
        const Decimal coverage = fees_->amount(r, CoverageAmount);
        const Decimal patient = fees_->amount(r, PatientAmount);
        if ((coverage + patient).isZero())
            continue;
        // The keys come from the untitled columns 0 and 2, which each line fills, so the merged
        // name cells do not matter. All five values go in with one arg call, which keeps a "%" in
        // a plan code from being replaced.
        if (!Grab_sql(QStringLiteral("insert into [PROFESIO_PLAN] (prof_rgt, obra_rgt, plan_prp, impo_prp_obra, "
                                     "impo_prp_paci) values (%1, %2, %3, %4, %5)")
                          .arg(Lite_rgt(professional), Lite_rgt(fees_->text(r, CoverageKey)),
                               Lite_txt(fees_->text(r, PlanKey)), Lite_num(QVariant::fromValue(coverage)),
                               Lite_num(QVariant::fromValue(patient)))))
            return false;
    }
    // Reached also when no line had an amount: having no fees is a valid result.
    return true;
}

} // namespace velmor
