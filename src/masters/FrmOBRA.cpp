/*
 * Edits one coverage held in three tables: a main and a detail row, both bound to fields through
 * two joined records, and one row for each plan, kept in a sheet outside those bindings. Reading a
 * code goes through Obra_lee, which fills the sheet from the plans and then the bound fields and
 * the address box. Confirming goes through Grab_frm, which checks the plans before anything is
 * written, saves the records, and then stores the plain synopsis and the plans under the
 * coverage's numeric key. That key is asked for after the record is saved, so the order of the
 * writes matters.
 */
#include "masters/FrmOBRA.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/richtext.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "masters/addressparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Cobertura Médica");

// The plan a coverage without plans is shown with, and stored with at its next confirmation.
const QString SinglePlan = QStringLiteral("UNICO");

// Free lines below the plans of a coverage.
constexpr int FreeLines = 16;

// The contract column's width while the prices go by plan.
constexpr int ContractTwips = 825;

// The address parts: street, postcode, locality, province and contact.
const QStringList Address{QStringLiteral("dire_obd"), QStringLiteral("cpos_obd"), QStringLiteral("loca_obd"),
                          QStringLiteral("pcia_obd"), QStringLiteral("cont_obd")};

} // namespace

FrmOBRA::FrmOBRA() : Form(QStringLiteral("FrmOBRA"), QStringLiteral("COBERTURAS MÉDICAS"))
{
    Arma_bar({Act::ABM});

    // Two identifiers are in play: the user works with the code obra_obr, while the plans and the
    // detail row hang on the number obra_rgt, which prin.key() gives.
    Obra_trb =
        prin.key(addCode(QStringLiteral("Obra_frm"), QStringLiteral("Obra_trb")), QStringLiteral("obra_obr"), Kind);
    setLookup(Obra_trb, [this] { Busq_abr(QStringLiteral("OBRA"), Obra_trb, QString()); });

    QGroupBox* datos = Datos();
    Grid grid(datos);
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_obr"), {0, 0, 1, 2}, Bind::Required);

    QGroupBox* domi = grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 0, 1, 2);
    Domi_trb = Domi_add(this, deta, domi, Address);

    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Comunicación"), 2, 0);
    Tele_trb =
        deta.bind(addText(comu, QStringLiteral("Tele_trb"), QStringLiteral("Teléfonos :")), QStringLiteral("tele_obd"));
    Mail_trb = deta.bind(addText(comu, QStringLiteral("Mail_trb"), QStringLiteral("e-Mail :")),
                         QStringLiteral("mail_obd"), Bind::AsTyped);

    QGroupBox* aran = grid.frame(QStringLiteral("Aran_frm"), QStringLiteral("Arancelamiento"), 2, 1);
    Auto_trb = prin.bind(addCheck(aran, QStringLiteral("Auto_trb"), QStringLiteral("Requiere Autorización")),
                         QStringLiteral("aran_obr_auto"));
    Aran_trb_plan = prin.bind(addCheck(aran, QStringLiteral("Aran_trb_plan"), QStringLiteral("Según Planes")),
                              QStringLiteral("aran_obr_plan"));
    Limi_trb_prac = prin.bind(addCheck(aran, QStringLiteral("Limi_trb_prac"), QStringLiteral("Limita Cargos")),
                              QStringLiteral("limi_obr_prac"));
    Cont_cbx =
        prin.bind(addCombo(aran, QStringLiteral("Cont_cbx"), QStringLiteral("Contrato :")), QStringLiteral("cont_obr"));

    Impu_cbx = grid.field<QComboBox>(prin, QStringLiteral("Impu_cbx"), QStringLiteral("Imputación en Turnos"),
                                     QStringLiteral("apli_rgt"), {3, 0});
    Enti_cbx = grid.field<QComboBox>(prin, QStringLiteral("Enti_cbx"), QStringLiteral("Entidad Asociada"),
                                     QStringLiteral("enti_rgt"), {3, 1});
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_obd"), {4, 0, 1, 2});

    QGroupBox* planes = grid.frame(QStringLiteral("Plan_frm"), QStringLiteral("Planes"), 5, 0);
    new QVBoxLayout(planes);
    Plan_hoj = Ctrl_new<QTableWidget>(planes, QStringLiteral("Plan_hoj"));
    // The bar parts the two columns, which the code below addresses by position: 0 is the plan, 1
    // its contract.
    Form_hoj(Plan_hoj, QStringLiteral("<Plan") + QString(23, QLatin1Char(' ')) + QStringLiteral("|Contrato"));
    Plan_hoj->setMinimumHeight(160);
    plans_ = new Sheet(Plan_hoj);
    // The longest plan code accepted is taken from the database column itself, so the sheet
    // follows the table if that length changes.
    plans_->setColumn(0,
                      {SheetColumn::Text, Long_col(QStringLiteral("OBRASOCI_PLAN"), QStringLiteral("plan_obp")), {}});
    plans_->setColumn(1, {SheetColumn::Whole, 0, QStringLiteral("0000")});
    // The Datos() test keeps the key from emptying a line while the fields are disabled, as the
    // sheet would otherwise still hear it.
    plans_->onKey([this](QKeyEvent* k) {
        // Delete on a plan code empties its line: a contract without a plan is no plan.
        if (k->key() != Qt::Key_Delete || Plan_hoj->currentColumn() != 0 || !Datos()->isEnabled())
            return false;
        const int row = Plan_hoj->currentRow() + 1;
        plans_->setText(row, 0, QString());
        plans_->setText(row, 1, QString());
        return true;
    });

    QGroupBox* cobe = grid.frame(QStringLiteral("Cobe_frm"), QStringLiteral("Síntesis de la Cobertura"), 5, 1);
    (new QVBoxLayout(cobe))->setContentsMargins(4, 4, 4, 4);
    // Only the formatted synopsis is bound. Its plain text goes to another column, deta_obd, which
    // Grab_frm writes by hand.
    Cobe_trb = deta.bind(Ctrl_new<QTextEdit>(cobe, QStringLiteral("Cobe_trb")), QStringLiteral("deta_obd_rtfs"));
    Cobe_trb->setAcceptRichText(true);
    // The synopsis takes its keys as typed.
    keepCase(Cobe_trb);

    Tabi_ord({Obra_trb, Nomb_trb, Domi_trb, Tele_trb, Mail_trb, Cont_cbx, Aran_trb_plan, Limi_trb_prac, Impu_cbx,
              Enti_cbx, Obse_trb, Plan_hoj, Cobe_trb});

    Llen_mae(Cont_cbx, QStringLiteral("CONTRATO_PRIN"), QStringLiteral("<NINGUNO>"));
    Llen_mae(Impu_cbx, QStringLiteral("APLICACI_PRIN"), QStringLiteral("<NINGUNA>"), true);
    // The entities offered are only those whose tent_ent is 'CLI'.
    Llen_mae(Enti_cbx, QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("<NINGUNA>"), true,
             QStringLiteral("tent_ent = 'CLI'"));

    // Grab_frm saves through prin alone and then updates the OBRASOCI_DETA row by key, so it
    // relies on this join for the detail record.
    prin.join(deta);
    // The key is asked for when the rule runs. Taken here it would be worthless, since no coverage
    // has been read yet.
    prin.rule([this](const QString& action, const QString&) { return Obra_baj(action, prin.key()); });
    setRecord(prin, Nomb_trb);
    CodeRead read = prin.codeRead(Nomb_trb);
    // Only the fill step of the standard code read is replaced, because the plans and the joined
    // address lie outside the bound fields.
    read.fill = [this](const Recordset* row) { Obra_lee(row); };
    setCodeRead(read);

    connect(Aran_trb_plan, &QCheckBox::toggled, this, &FrmOBRA::Aran_clk);
    resize(760, 720);
}

FrmOBRA* FrmOBRA::Ver_obr(const QString& code)
{
    auto* form = new FrmOBRA;
    form->Ver_cod(code);
    return form;
}

// ---- reading ----

void FrmOBRA::Obra_lee(const Recordset* row)
{
    // The plans are looked up by the typed code and not from the row, so a code without a coverage
    // still gets a usable sheet.
    Plan_lee(Obra_trb->text());
    prin.read(row);
    // One box stands for five columns, so it has no binding of its own and is filled here from the
    // row.
    Domi_trb->setText(Domi_lee(row, Address));
}

// Rebuilds the sheet from the stored plans, dropping whatever it showed before. It ends with at
// least one filled line and the free lines for new plans.
void FrmOBRA::Plan_lee(const QString& code)
{
    QList<PlanLine> lines;
    // The inner join gives no rows both for an unknown code and for a coverage without plans. A
    // query that fails to open is treated the same way, as the loop then never starts.
    for (Recordset rs = Abre_rst(QStringLiteral("select p.plan_obp, p.cont_obp from [OBRASOCI_PRIN] o "
                                                "inner join [OBRASOCI_PLAN] p on p.obra_rgt = o.obra_rgt "
                                                "where o.obra_obr = %1 order by p.plan_obp")
                                     .arg(Lite_txt(code)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        lines.append({rs.text(0), rs.text(1)});
    if (lines.isEmpty())
        lines.append({SinglePlan, QString()});
    plans_->clearLines();
    for (const PlanLine& l : lines) {
        const int row = plans_->addLine({l.plan, l.contract});
        // A stored contract that reads as no four-digit number is shown as stored, not emptied.
        if (plans_->text(row, 1) != l.contract)
            setCell(Plan_hoj, row - 1, 1, l.contract);
    }
    // Three stored plans make 19 lines; none make 17, the single plan counted.
    for (int i = 0; i < FreeLines; ++i)
        plans_->addLine();
    plans_->paint();
}

// Hands over each line of the sheet, the free ones included. Plan_lin turns them into the list
// that Plan_ref checks and Plan_grb stores.
QList<PlanLine> FrmOBRA::Plan_hoj_lin() const
{
    QList<PlanLine> lines;
    for (int r = 1; r <= plans_->lines(); ++r)
        lines.append({plans_->text(r, 0), plans_->text(r, 1)});
    return Plan_lin(lines);
}

void FrmOBRA::Aran_clk(bool perPlan)
{
    // Hiding the column does not clear it: the contracts stay in the cells and are still picked up
    // by Plan_hoj_lin on saving.
    Plan_hoj->setColumnHidden(1, !perPlan);
    if (perPlan)
        Plan_hoj->setColumnWidth(1, twipsToPx(ContractTwips));
}

// ---- the action cycle ----

void FrmOBRA::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Obra_trb, Prop_tab(QStringLiteral("OBRASOCI_PRIN"), QStringLiteral("obra_obr"), action));
    // With the proposal selected, the first key typed replaces it.
    Obra_trb->selectAll();
}

bool FrmOBRA::eventFilter(QObject* watched, QEvent* e)
{
    // Selecting the code does not consume the event, which still reaches the base filter. Only an
    // event that Domi_foc takes for the address stops here.
    if (watched == Obra_trb && e->type() == QEvent::FocusIn) {
        Sele_txt(Obra_trb);
    } else if (Domi_foc(this, Domi_trb, Tele_trb, watched, e)) {
        return true;
    }
    return Form::eventFilter(watched, e);
}

bool FrmOBRA::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    // The lines are gathered once, before the save, so the list that was checked is the very one
    // stored. Other actions leave it empty and never use it.
    const QList<PlanLine> plans = writes ? Plan_hoj_lin() : QList<PlanLine>();
    if (writes) {
        // Refusing at this point leaves the database untouched.
        if (const QString why = Plan_ref(plans); !why.isEmpty())
            return refuse(why);
    }
    if (!Grab_rec(prin, action))
        return false;
    // Actions other than Nuevo and Abrir end with the record itself.
    if (!writes)
        return true;
    // Asked for after Grab_rec, since a new coverage has no number before its row is saved.
    const int obra = prin.key();
    const QString where = QStringLiteral(" where obra_rgt = %1").arg(obra);
    // The plain text of the synopsis, for the readers that show no rich text.
    const QString plain = Norm_txt(plainText(Cobe_trb), QStringLiteral("xxNxx"));
    // The condition is appended after the text has been put in, so a "%1" typed in the synopsis is
    // stored as it stands and not taken for a placeholder.
    if (!Grab_sql(QStringLiteral("update [OBRASOCI_DETA] set deta_obd = %1").arg(Lite_txt(plain)) + where))
        return false;
    // The plans come last because their rows refer to the coverage's key; their result decides the
    // whole confirmation.
    return Plan_grb(obra, plans);
}

} // namespace velmor
