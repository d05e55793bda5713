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
#include <QGridLayout>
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
const QString FeeMask = QStringLiteral("#####0.00");

// The tabs of Detalle.
enum Tab { TurnTab = 0, AtenTab = 1, AranTab = 2 };

// The speciality a new professional starts with, when the environment has it.
const QString GeneralPractice = QStringLiteral("CM");

} // namespace

FrmPROF::FrmPROF() : Form(QStringLiteral("FrmPROF"), QStringLiteral("PROFESIONALES"))
{
    Arma_bar({QStringLiteral("ABM")});

    Prof_trb =
        prin.key(addCode(QStringLiteral("Prof_frm"), QStringLiteral("Prof_trb")), QStringLiteral("prof_prf"), Kind);
    setLookup(Prof_trb, [this] { Busq_abr(QStringLiteral("PROF"), Prof_trb, QString()); });

    QGroupBox* datos = Datos();
    Grid grid(datos);
    Nomb_trb = prin.bind(addText(grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), 0, 0, 1, 2),
                                 QStringLiteral("Nomb_trb"), QString()),
                         QStringLiteral("nomb_prf"), Bind::Required, QStringLiteral("Nombre"));
    Titu_cbx = prin.bind(addCombo(grid.frame(QStringLiteral("Titu_frm"), QStringLiteral("Título"), 0, 2),
                                  QStringLiteral("Titu_cbx"), QString()),
                         QStringLiteral("titu_prf"));
    Matr_trb = prin.bind(addText(grid.frame(QStringLiteral("Matr_frm"), QStringLiteral("Matrícula"), 1, 0),
                                 QStringLiteral("Matr_trb"), QString()),
                         QStringLiteral("matr_prf"), Bind::Upper, QStringLiteral("Matrícula"));
    QGroupBox* domi = grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 1, 1, 2);
    Domi_trb = Domi_add(this, deta, domi, Address);

    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Comunicación"), 2, 0);
    Tele_trb =
        deta.bind(addText(comu, QStringLiteral("Tele_trb"), QStringLiteral("Teléfonos :")), QStringLiteral("tele_prd"));
    Long_txt(Tele_trb, 24);
    Mail_trb = deta.bind(addText(comu, QStringLiteral("Mail_trb"), QStringLiteral("e-Mail :")),
                         QStringLiteral("mail_prd"), Bind::AsTyped);
    Espe_cbx = prin.bind(addCombo(grid.frame(QStringLiteral("Espe_frm"), QStringLiteral("Especialidad"), 2, 1),
                                  QStringLiteral("Espe_cbx"), QString()),
                         QStringLiteral("espe_prf"));
    Sect_cbx = prin.bind(addCombo(grid.frame(QStringLiteral("Sect_frm"), QStringLiteral("Sector"), 2, 2),
                                  QStringLiteral("Sect_cbx"), QString()),
                         QStringLiteral("sect_rgt"));
    Inst_cbx = prin.bind(addCombo(grid.frame(QStringLiteral("Inst_frm"), QStringLiteral("Institución"), 3, 0),
                                  QStringLiteral("Inst_cbx"), QString()),
                         QStringLiteral("inst_rgt"));
    Obse_trb = deta.bind(addText(grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 3, 1),
                                 QStringLiteral("Obse_trb"), QString()),
                         QStringLiteral("obse_prd"), Bind::Upper, QStringLiteral("Observaciones"));
    QGroupBox* gest = grid.frame(QStringLiteral("Gest_frm"), QStringLiteral("Gestión"), 3, 2);
    Turn_trb = prin.bind(addCheck(gest, QStringLiteral("Turn_trb"), QStringLiteral("Administ. de Turnos")),
                         QStringLiteral("turn_prf"));
    Obra_trb = prin.bind(addCheck(gest, QStringLiteral("Obra_trb"), QStringLiteral("Atiende Cob. Méd.")),
                         QStringLiteral("obra_prf"));
    Hist_trb = prin.bind(addCheck(gest, QStringLiteral("Hist_trb"), QStringLiteral("Pac. Nº Hist. Clín.")),
                         QStringLiteral("hist_prf"));

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 4, 0, 1, 3);

    // ---- "&Turnos": the appointment settings; the weekly scheme goes below them ----
    QWidget* turnos = Page_add(Detalle, QStringLiteral("Turn_tab"), QStringLiteral("&Turnos"));
    auto* turnFrame = Ctrl_new<QGroupBox>(turnos, QStringLiteral("Turn_frm"));
    turnFrame->setTitle(QStringLiteral("Tratam. de Turnos"));
    auto turnCheck = [&](const char* name, const char* caption, const char* column) {
        return prin.bind(Row_add<QCheckBox>(turnFrame, QLatin1String(name), QString::fromUtf8(caption)),
                         QLatin1String(column));
    };
    // Bound in the order the stored row is shown.
    Turn_trb_conf = turnCheck("Turn_trb_conf", "Requiere Confirmación", "turn_prf_conf");
    Turn_trb_pres = turnCheck("Turn_trb_pres", "Requiere Asistencia", "turn_prf_pres");
    Turn_trb_dema = turnCheck("Turn_trb_dema", "Libre Demanda", "turn_prf_dema");
    Turn_trb_sobr = turnCheck("Turn_trb_sobr", "Admite Sobreturnos", "turn_prf_sobr");
    Turn_trb_carg = turnCheck("Turn_trb_carg", "Cargos", "turn_prf_carg");
    Impr_trb_turn = turnCheck("Impr_trb_turn", "Imprime Ticket", "impr_prf_turn");
    scheme = new SchemePanel(*this, turnos, Turn_trb_dema);
    if (auto* box = qobject_cast<QVBoxLayout*>(turnos->layout()))
        box->addStretch(1);

    // ---- "Aten&ciones" ----
    QWidget* atenciones = Page_add(Detalle, QStringLiteral("Aten_tab"), QStringLiteral("Aten&ciones"));
    auto* atenGrid = new QGridLayout;
    if (QLayout* l = atenciones->layout())
        static_cast<QBoxLayout*>(l)->addLayout(atenGrid);
    auto atenFrame = [&](const char* name, const char* caption, int row, int column) {
        auto* f = Fram_new(atenciones, QLatin1String(name), QString::fromUtf8(caption));
        atenGrid->addWidget(f, row, column);
        return f;
    };
    auto atenCheck = [&](QGroupBox* frame, const char* name, const char* caption, const char* column) {
        return prin.bind(addCheck(frame, QLatin1String(name), QString::fromUtf8(caption)), QLatin1String(column));
    };
    QGroupBox* hist = atenFrame("Hist_frm", "Historia Clínica", 0, 0);
    Aten_trb_libr = atenCheck(hist, "Aten_trb_libr", "Libre", "aten_prf_libr");
    Aten_trb_stan = atenCheck(hist, "Aten_trb_stan", "Gráfica", "aten_prf_stan");
    // Shown as stored and written back unchanged: this form does not switch it.
    Aten_trb_stan->setEnabled(false);
    Aten_trb_esta = atenCheck(hist, "Aten_trb_esta", "Estadística", "aten_prf_esta");
    Aten_trb_estr = atenCheck(hist, "Aten_trb_estr", "Estructurada", "aten_prf_estr");
    Aten_trb_imag = atenCheck(hist, "Aten_trb_imag", "Imágenes", "aten_prf_imag");
    QGroupBox* carp = atenFrame("Carp_frm", "Carpetas Adicionales", 0, 1);
    Aten_trb_prac = atenCheck(carp, "Aten_trb_prac", "Prácticas y Estudios", "aten_prf_prac");
    Aten_trb_medi = atenCheck(carp, "Aten_trb_medi", "Medicación", "aten_prf_medi");
    Aten_trb_carg = atenCheck(carp, "Aten_trb_carg", "Cargos", "aten_prf_carg");
    QGroupBox* impr = atenFrame("Impr_frm", "Impresiones", 0, 2);
    Impr_trb_aten = atenCheck(impr, "Impr_trb_aten", "Atenciones", "impr_prf_aten");
    Impr_trb_estu = atenCheck(impr, "Impr_trb_estu", "Prácticas / Estudios", "impr_prf_estu");
    Impr_trb_rece = atenCheck(impr, "Impr_trb_rece", "Medicación", "impr_prf_rece");
    Estu_trb = prin.bind(new OptionGroup(atenciones, QStringLiteral("Estu_frm"), QStringLiteral("Ingreso de Prácticas"),
                                         {{"Estu_trb(0)", "Codificado", "C"}, {"Estu_trb(1)", "Libre", "L"}}),
                         QStringLiteral("ingr_prf_estu"));
    atenGrid->addWidget(Estu_trb, 1, 0);
    Rece_trb =
        prin.bind(new OptionGroup(atenciones, QStringLiteral("Rece_frm"), QStringLiteral("Ingreso de Medicación"),
                                  {{"Rece_trb(0)", "Codificado", "C"}, {"Rece_trb(1)", "Libre", "L"}}),
                  QStringLiteral("ingr_prf_rece"));
    atenGrid->addWidget(Rece_trb, 1, 1);
    // Only one of the two structured evolutions is offered.
    connect(Aten_trb_esta, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Aten_trb_estr->setChecked(false);
    });
    connect(Aten_trb_estr, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Aten_trb_esta->setChecked(false);
    });

    // ---- "A&rancelamiento": the fees per plan and the default charges ----
    QWidget* aran = Page_add(Detalle, QStringLiteral("Aran_tab"), QStringLiteral("A&rancelamiento"));
    auto* planFrame = Ctrl_new<QGroupBox>(aran, QStringLiteral("Plan_frm"));
    planFrame->setTitle(QStringLiteral("Coberturas Médicas"));
    new QVBoxLayout(planFrame);
    Plan_hoj = Ctrl_new<QTableWidget>(planFrame, QStringLiteral("Plan_hoj"));
    Form_hoj(Plan_hoj, QStringLiteral("|<Cobertura Médica           ||<Plan         |>$Ob.Social|>$Paciente "));
    Plan_hoj->setMinimumHeight(160);
    fees_ = new Sheet(Plan_hoj);
    fees_->setColumn(CoverageAmount, {SheetColumn::Amount, 0, FeeMask});
    fees_->setColumn(PatientAmount, {SheetColumn::Amount, 0, FeeMask});

    auto* cargFrame = Ctrl_new<QGroupBox>(aran, QStringLiteral("Carg_frm"));
    cargFrame->setTitle(QStringLiteral("Cargos por Omisión"));
    auto* cargGrid = new QGridLayout(cargFrame);
    // The default charges are kept by key: the charge of exactly the code typed, or none.
    auto chargeRow = [&](int row, const char* code, const char* name, const char* caption, const char* column) {
        auto* label = new QLabel(QString::fromUtf8(caption), cargFrame);
        auto* box = new QLineEdit(cargFrame);
        box->setObjectName(QLatin1String(code));
        prin.refer(box, QLatin1String(column), QStringLiteral("CARGOS_PRIN"), QStringLiteral("carg_rgt"),
                   QStringLiteral("carg_crg"));
        auto* shown = new QLineEdit(cargFrame);
        shown->setObjectName(QLatin1String(name));
        prin.show(shown, QLatin1String(column), QStringLiteral("CARGOS_PRIN"), QStringLiteral("carg_rgt"),
                  QStringLiteral("nomb_crg"));
        shown->setEnabled(false);
        cargGrid->addWidget(label, row, 0);
        cargGrid->addWidget(box, row, 1);
        cargGrid->addWidget(shown, row, 2);
        cargGrid->setColumnStretch(2, 1);
        setLookup(box, [box] { Busq_abr(QStringLiteral("CARG"), box, QStringLiteral("P")); });
        return std::pair{box, shown};
    };
    std::tie(Carg_trb_turn, Nomb_crg_turn) =
        chargeRow(0, "Carg_trb_turn", "Nomb_crg_turn", "Turnos :", "carg_rgt_turn");
    std::tie(Carg_trb_aten, Nomb_crg_aten) =
        chargeRow(1, "Carg_trb_aten", "Nomb_crg_aten", "Atenciones :", "carg_rgt_aten");

    QList<QWidget*> order{Prof_trb,      Nomb_trb,      Titu_cbx,     Matr_trb,      Domi_trb,      Tele_trb,
                          Mail_trb,      Espe_cbx,      Sect_cbx,     Inst_cbx,      Obse_trb,      Turn_trb,
                          Obra_trb,      Hist_trb,      Detalle,      Turn_trb_conf, Turn_trb_pres, Turn_trb_sobr,
                          Impr_trb_turn, Turn_trb_dema, Turn_trb_carg};
    order += scheme->tabOrder();
    order += {Aten_trb_libr, Aten_trb_stan, Aten_trb_esta, Aten_trb_estr, Aten_trb_imag, Aten_trb_prac,
              Aten_trb_medi, Aten_trb_carg, Impr_trb_aten, Impr_trb_estu, Impr_trb_rece};
    for (OptionGroup* mode : {Estu_trb, Rece_trb})
        for (QRadioButton* option : mode->buttons())
            order << option;
    order += {Plan_hoj, Carg_trb_turn, Carg_trb_aten};
    Tabi_ord(order);

    Llen_mae(Titu_cbx, QStringLiteral("TITULOS_PRIN"), QStringLiteral("<NINGUNO>"));
    Llen_mae(Espe_cbx, QStringLiteral("ESPECIAL_PRIN"));
    Llen_mae(Sect_cbx, QStringLiteral("SECTORES_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Llen_mae(Inst_cbx, QStringLiteral("INSTITUC_PRIN"), QStringLiteral("<NINGUNA>"), true);

    prin.join(deta);
    prin.rule([this](const QString& action, const QString&) { return Prof_baj(action, prin.key()); });
    setRecord(prin, Nomb_trb);
    CodeRead read = prin.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Prof_lee(row); };
    setCodeRead(read);

    connect(Turn_trb, &QCheckBox::toggled, this, [this] { Tabs_vis(true); });
    connect(Obra_trb, &QCheckBox::toggled, this, [this] { Tabs_vis(false); });
    resize(990, 740);
}

FrmPROF* FrmPROF::Ver_prf(const QString& code)
{
    auto* form = new FrmPROF;
    form->Ver_cod(code);
    return form;
}

// ---- reading ----

void FrmPROF::Prof_lee(const Recordset* row)
{
    scheme->load(Prof_trb->text());
    Plan_lee(Prof_trb->text());
    prin.read(row);
    if (row) {
        // Anything but "L" (Null and blank among them) is entered by code.
        for (OptionGroup* mode : {Estu_trb, Rece_trb})
            if (mode->code() != u"L")
                mode->setCode(QStringLiteral("C"));
    } else {
        Estu_trb->setCode(QStringLiteral("L"));
        Rece_trb->setCode(QStringLiteral("L"));
        Obra_trb->setChecked(true);
        Hist_trb->setChecked(true);
        Sele_cbx(Espe_cbx, GeneralPractice);
    }
    Domi_trb->setText(Domi_lee(row, Address));
    // The tabs show what the card read, even when its boxes kept their state.
    Tabs_vis(false);
}

void FrmPROF::Plan_lee(const QString& code)
{
    fees_->clearLines();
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
    int row = 0;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(5).toInt() == 0) {
            row = fees_->addLine({rs.text(0), rs.text(1), rs.text(2), rs.text(2)});
            continue;
        }
        for (int c : {CoverageAmount, PatientAmount}) {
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
        if (last > first)
            Plan_hoj->setSpan(first - 1, CoverageName, last - first + 1, 1);
        first = last + 1;
    }
    fees_->paint();
}

void FrmPROF::Tabs_vis(bool turnChanged)
{
    const bool turns = Turn_trb->isChecked();
    const bool fees = Obra_trb->isChecked();
    Detalle->setTabVisible(TurnTab, turns);
    Detalle->setTabVisible(AranTab, fees);
    Detalle->setProperty("TabsPerRow", 1 + (turns ? 1 : 0) + (fees ? 1 : 0));
    if (turnChanged && turns)
        Detalle->setCurrentIndex(TurnTab);
}

// ---- the action cycle ----

void FrmPROF::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prof_trb->setText(Prop_tab(QStringLiteral("PROFESIO_PRIN"), QStringLiteral("prof_prf"), action));
    Prof_trb->selectAll();
}

bool FrmPROF::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Prof_trb && e->type() == QEvent::FocusIn) {
        Sele_txt(Prof_trb);
    } else if (Domi_foc(this, Domi_trb, Tele_trb, watched, e)) {
        return true;
    } else if (e->type() == QEvent::FocusOut && (watched == Carg_trb_turn || watched == Carg_trb_aten)) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* box = static_cast<QLineEdit*>(watched);
            box->setText(Norm_txt(box->text()));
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
    return !Codi_cbx(Espe_cbx).text().trimmed().isEmpty() && card;
}

bool FrmPROF::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes) {
        if (const QString why = scheme->refusal(); !why.isEmpty())
            return refuse(why);
        for (int r = 1; r <= fees_->lines(); ++r)
            for (int c : {CoverageAmount, PatientAmount}) {
                const QString what =
                    QStringLiteral("%1 de %2 (%3)")
                        .arg(c == CoverageAmount ? QStringLiteral("$Ob.Social") : QStringLiteral("$Paciente"),
                             fees_->text(r, CoverageName), fees_->text(r, PlanShown));
                const QString column =
                    c == CoverageAmount ? QStringLiteral("impo_prp_obra") : QStringLiteral("impo_prp_paci");
                if (const QString why = Deta_unfit(QStringLiteral("PROFESIO_PLAN"),
                                                   {column, QVariant::fromValue(fees_->amount(r, c))}, what);
                    !why.isEmpty())
                    return refuse(why);
            }
    }
    if (!Grab_rec(prin, action))
        return false;
    if (!writes)
        return true;
    const int prof = prin.key();
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Esquema Horario"));
    if (!scheme->save(prof))
        return false;
    return Plan_grb(prof);
}

bool FrmPROF::Plan_grb(int professional)
{
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Cobertura de Obras Sociales"));
    if (!Elim_sql(QStringLiteral("delete from [PROFESIO_PLAN] where prof_rgt = %1").arg(professional)))
        return false;
    // Fees are kept only for a professional who attends coverages.
    if (!Obra_trb->isChecked())
        return true;
    for (int r = 1; r <= fees_->lines(); ++r) {
        const Decimal coverage = fees_->amount(r, CoverageAmount);
        const Decimal patient = fees_->amount(r, PatientAmount);
        if ((coverage + patient).isZero())
            continue;
        if (!Grab_sql(QStringLiteral("insert into [PROFESIO_PLAN] (prof_rgt, obra_rgt, plan_prp, impo_prp_obra, "
                                     "impo_prp_paci) values (%1, %2, %3, %4, %5)")
                          .arg(Lite_rgt(professional), Lite_rgt(fees_->text(r, CoverageKey)),
                               Lite_txt(fees_->text(r, PlanKey)), Lite_num(QVariant::fromValue(coverage)),
                               Lite_num(QVariant::fromValue(patient)))))
            return false;
    }
    return true;
}

} // namespace velmor
