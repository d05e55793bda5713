/*
 * Builds the charge form and handles its live behaviour; reading and saving a charge are only
 * declared in the class. The constructor creates the header, then the tabs and the supplies frame,
 * and ties the controls to two joined records, prin and deta. The text of Area_trb decides which
 * half is seen: the tabs by default, or the stock and price frame in supplies mode. Four tables
 * are driven through Sheet objects, while the requirements per coverage and the supplier prices
 * live in the item texts of two tree lists, edited through Requ_cpy and Prec_key.
 */
#include "masters/FrmCARG.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/richtext.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "masters/logic/charges.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace velmor {

namespace {

// A layout spec from its parts, each a heading (with its alignment mark) padded to its width:
// the trailing blanks give the column its width, an empty heading a hidden key column.
QString spec(std::initializer_list<std::pair<const char*, int>> parts)
{
    // Padding never cuts: a heading longer than its width stays whole. For example {"", 0} and
    // {"<Plan", 25} give an empty part, a bar, and "<Plan" followed by 20 blanks.
    QStringList out;
    for (const auto& [heading, width] : parts)
        out << QString::fromUtf8(heading).leftJustified(width, QLatin1Char(' '));
    return out.join(QLatin1Char('|'));
}

QTableWidget* newGrid(QWidget* page, const QString& name)
{
    auto* grid = Ctrl_new<QTableWidget>(page, name);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// A number box left: its value read whole for its column and shown through the mask (empty when
// zero); a text that is no number, or holds more decimals than the column, stays as typed and is
// refused.
void maskBox(QLineEdit* box, const QString& mask, const QString& caption, const QString& table, const QString& column)
{
    LineField field(box);
    if (const std::optional<Decimal> value = Valr_col(field, caption, table, column))
        box->setText(Form_num(QVariant::fromValue(*value), mask));
}

// The tab keys of Detalle, in tab order.
constexpr const char* TabKeys = "OPFECQ";
// The masks are shared by the sheets below, so amounts show two decimals and whole numbers none.
constexpr const char* AmountMask = "#####0.00";
constexpr const char* WholeMask = "#####0";

} // namespace

FrmCARG::FrmCARG() : Form(QStringLiteral("FrmCARG"), QStringLiteral("CARGOS"))
{
    Arma_bar({Act::ABM});
    // The mode box: written by the menu before the form shows, never shown itself.
    Area_trb = Narr_box(Hide_box(this, QStringLiteral("Area_trb")), 3);
    // Area_chg touches Detalle, Obra_hoj and Abas_frm, which do not exist yet at this point. It
    // runs only when the text changes, so nothing may write the box until the calls below have
    // built them.
    connect(Area_trb, &QLineEdit::textChanged, this, [this] { Area_chg(); });

    // This call must come first: it creates Detalle, which Arma_det fills with pages, and
    // Abas_frm, which Arma_abs fills with boxes. Arma_abs also aligns Expl_trb, another control of
    // the header.
    Arma_hdr();
    Arma_det();
    Arma_abs();

    // The key is asked of the record when the rule runs, so the rule judges the charge then on the
    // form and not the one present at construction.
    prin.rule([this](const QString& action, const QString&) { return Carg_baj(action, prin.key()); });
    // A charge is its header with its detail row: a header alone reads as a missing charge.
    prin.join(deta);
    // The plain requirement, for one stored without its rich text.
    deta.readAlso(QStringLiteral("[CARGOS_DETA].requ_crd"));
    setRecord(prin, Nomb_trb);
    // The standard read by code is kept except for its fill step, which goes to Carg_lee, since a
    // charge also has grids and lists to load.
    CodeRead read = prin.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Carg_lee(row); };
    setCodeRead(read);
    setLookup(Carg_trb, [this] { Busq_abr(QStringLiteral("CARG"), Carg_trb, QString()); });
    // The order names controls of both modes. Qt passes over hidden widgets when tabbing, so one
    // list serves the tabs and the supplies frame.
    Tabi_ord({Carg_trb, Nomb_trb, Tcrg_cbx, Subt_trb, Expl_trb, Alte_trb, Obse_trb, Obra_hoj, Crit_trb, Mini_trb,
              Maxi_trb, Umed_cbx, Prec_trb});
    resize(900, 600);
}

void FrmCARG::Arma_hdr()
{
    Carg_trb = prin.key(addCode(QStringLiteral("Carg_frm"), QStringLiteral("Carg_trb")), QStringLiteral("carg_crg"),
                        QStringLiteral("Cargo"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_crg"), {0, 0}, Bind::Required);
    Tcrg_cbx = grid.field<QComboBox>(prin, QStringLiteral("Tcrg_cbx"), QStringLiteral("Tipo"),
                                     QStringLiteral("tcrg_crg"), {0, 1}, Bind::Required);
    Subt_trb = grid.field<QLineEdit>(prin, QStringLiteral("Subt_trb"), QStringLiteral("Subtipo"),
                                     QStringLiteral("subt_crg"), {0, 2});
    Expl_trb = grid.field<QLineEdit>(prin, QStringLiteral("Expl_trb"), QStringLiteral("Unid."),
                                     QStringLiteral("expl_crg"), {1, 0});
    // Three figures by design, fewer than the column holds.
    Narr_box(Expl_trb, 3);
    Alte_trb = grid.field<QLineEdit>(prin, QStringLiteral("Alte_trb"), QStringLiteral("Alternativo"),
                                     QStringLiteral("alte_crg"), {1, 1});
    Obse_trb = grid.field<QLineEdit>(prin, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_crg"), {1, 2});
    grid.stretch(0);
    Llen_mae(Tcrg_cbx, QStringLiteral("TIPOCARG_PRIN"));
    // No type is preselected: the field is required, and a default entry would let a charge be
    // stored with a type nobody chose.
    Tcrg_cbx->setCurrentIndex(-1);
    // Qt does not emit editingFinished for setText, so writing the normalized text back does not
    // start this handler again.
    connect(Subt_trb, &QLineEdit::editingFinished, this, [this] { Subt_trb->setText(Norm_txt(Subt_trb->text())); });

    // The tabs take row 2 and the supplies frame row 3, each across the three columns. The frame
    // starts hidden and Area_chg swaps the two.
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 2, 0, 1, 3);
    Abas_frm = grid.frame(QStringLiteral("Abas_frm"), QString(), 3, 0, 1, 3);
    Abas_frm->hide();
}

void FrmCARG::Arma_det()
{
    // The order of this table fixes both the index used in page[] below and the letter taken from
    // TabKeys; moving an entry means changing all three together.
    const struct {
        const char* name;
        const char* caption;
    } pages[] = {{"Obra_pag", "Arancel. a Cob. Méd."},      {"Paci_pag", "Arancel. a Pacientes"},
                 {"Prof_pag", "Arancel. de Profesionales"}, {"Estr_pag", "Estructura NN"},
                 {"Cost_pag", "Estr. de Costos"},           {"Requ_pag", "Requerimientos"}};
    QList<QWidget*> page;
    // The page is appended before its letter is looked up, hence the minus one: after the third
    // page the size is 3 and TabKeys[2] gives "F" for Prof_pag.
    for (const auto& p : pages) {
        page << Page_add(Detalle, QString::fromLatin1(p.name), QString::fromUtf8(p.caption));
        Detalle->tabBar()->setTabData(Detalle->count() - 1, QString(QLatin1Char(TabKeys[page.size() - 1])));
    }

    Obra_hoj = newGrid(page[0], QStringLiteral("Obra_hoj"));
    // Columns count from 0 and the hidden ones count too: 0, 2 and 8 have empty headings, so the
    // editable columns are 4 to 7. Column 8 carries the flag that opens columns 6 and 7 for
    // typing.
    Form_hoj(Obra_hoj, spec({{"", 0},
                             {"<Cobertura Médica", 58},
                             {"", 0},
                             {"<Plan", 25},
                             {"<Alternativo", 30},
                             {">Importe", 15},
                             {">Max.Mns.", 9},
                             {">Max.Anl.", 10},
                             {"", 0}}));
    obra_ = new Sheet(Obra_hoj);
    // The typed length follows the database column, so a text accepted here fits where it is
    // stored.
    obra_->setColumn(4, {SheetColumn::Text, Long_col(QStringLiteral("CARGOS_OBRA"), QStringLiteral("alte_cro")), {}});
    obra_->setColumn(5, {SheetColumn::Amount, 0, QString::fromLatin1(AmountMask), true});
    obra_->setColumn(6, {SheetColumn::Whole, 0, QString::fromLatin1(WholeMask)});
    obra_->setColumn(7, {SheetColumn::Whole, 0, QString::fromLatin1(WholeMask)});
    // The maxima are typed only for coverages that apply consumption limits.
    obra_->setAdmits([this](int row, int column) { return column < 6 || obra_->text(row, 8) == QLatin1String("1"); });

    Paci_hoj = newGrid(page[1], QStringLiteral("Paci_hoj"));
    // The layout differs from the coverage grid: there is no alternative code, so the amount is
    // column 4 here and not 5.
    Form_hoj(Paci_hoj, spec({{"", 0}, {"<Cobertura Médica", 74}, {"", 0}, {"<Plan", 74}, {">Importe", 20}}));
    paci_ = new Sheet(Paci_hoj);
    paci_->setColumn(4, {SheetColumn::Amount, 0, QString::fromLatin1(AmountMask), true});

    Prof_hoj = newGrid(page[2], QStringLiteral("Prof_hoj"));
    Form_hoj(Prof_hoj, spec({{"", 0}, {"<Profesional", 158}, {">Importe", 20}}));
    prof_ = new Sheet(Prof_hoj);
    prof_->setColumn(2, {SheetColumn::Amount, 0, QString::fromLatin1(AmountMask), true});

    // Page 4 is filled before page 3; the index alone decides where the content lands, not the
    // order of these calls.
    Cost_hoj = newGrid(page[4], QStringLiteral("Cost_hoj"));
    Form_hoj(Cost_hoj, spec({{"", 0}, {"<Factor de Costo", 139}, {">Importe", 19}, {">% (Porc.)", 10}}));
    cost_ = new Sheet(Cost_hoj);
    cost_->setColumn(2, {SheetColumn::Amount, 0, QString::fromLatin1(AmountMask)});
    cost_->setColumn(3, {SheetColumn::Amount, 0, QStringLiteral("##0.00")});

    Arma_est(page[3]);
    Arma_req(page[5]);
    Obra_hoj->setMinimumHeight(220);
    Detalle->setCurrentIndex(0);
}

void FrmCARG::Arma_est(QWidget* page)
{
    // Each kind gets a frame with factor, quantity and unit. Control names count from 1 and the
    // arrays from 0, so "Fact_trb(1)" is Fact_trb[0]. The captions and the three member arrays
    // hold four entries, so StructureKinds must not go beyond 4.
    Estr_frm = Ctrl_new<QGroupBox>(page, QStringLiteral("Estr_frm"));
    auto* row = new QHBoxLayout(Estr_frm);
    const char* captions[] = {"Honorarios", "Anestesistas", "Ayudantes", "Gastos"};
    for (int i = 0; i < StructureKinds; ++i) {
        const QString n = QString::number(i + 1);
        QGroupBox* f = Fram_new(Estr_frm, QStringLiteral("Estr_frm(%1)").arg(n), QString::fromLatin1(captions[i]));
        row->addWidget(f);
        Fact_trb[i] = addText(f, QStringLiteral("Fact_trb(%1)").arg(n), QStringLiteral("Factor :"));
        Cant_trb[i] = addText(f, QStringLiteral("Cant_trb(%1)").arg(n), QStringLiteral("Cantidad :"));
        Unid_cbx[i] = addCombo(f, QStringLiteral("Unid_cbx(%1)").arg(n), QStringLiteral("Unidad :"));
        // The extra entry lets a kind be left without a unit.
        Llen_mae(Unid_cbx[i], QStringLiteral("UNIDCARG_PRIN"), QStringLiteral("<NINGUNA>"));
        // The handlers outlive the loop, so they capture these local pointers by value, and each
        // one keeps the box of its own kind.
        QLineEdit* fact = Fact_trb[i];
        QLineEdit* cant = Cant_trb[i];
        for (QLineEdit* box : {fact, cant})
            box->setAlignment(Qt::AlignRight);
        connect(fact, &QLineEdit::editingFinished, this, [fact] {
            maskBox(fact, QStringLiteral("######0.00"), QStringLiteral("Factor"), QStringLiteral("CARGOS_ESTR"),
                    QStringLiteral("fact_cre"));
        });
        // Unlike the factor, a quantity is written back without a mask, with a comma as decimal
        // sign. A text that Valr_col does not accept gives no value and stays as typed.
        connect(cant, &QLineEdit::editingFinished, this, [cant] {
            LineField field(cant);
            if (const std::optional<Decimal> value = Valr_col(
                    field, QStringLiteral("Cantidad"), QStringLiteral("CARGOS_ESTR"), QStringLiteral("cant_cre")))
                cant->setText(value->normalized().toString(QLatin1Char(','), -1));
        });
    }
}

void FrmCARG::Arma_req(QWidget* page)
{
    Requ_frm = Ctrl_new<QGroupBox>(page, QStringLiteral("Requ_frm"));
    Grid requ(Requ_frm);
    QGroupBox* gene = requ.frame(QStringLiteral("Gene_frm"), QStringLiteral("Generales"), 0, 0, 1, 2);
    QGroupBox* obra = requ.frame(QStringLiteral("Cobe_frm"), QStringLiteral("Coberturas Médicas"), 1, 0);
    QGroupBox* part = requ.frame(QStringLiteral("Part_frm"), QStringLiteral("Particulares"), 1, 1);
    // Builds one toolbar with its rich text box inside a frame. The last two parameters are
    // references to pointers, so the call itself fills the members of the class.
    auto editor = [](QGroupBox* frame, const QString& bar, const QString& box, QToolBar*& b, QTextEdit*& t) {
        auto* l = new QVBoxLayout(frame);
        b = Ctrl_new<QToolBar>(frame, bar);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        t = Ctrl_new<QTextEdit>(frame, box);
        l->setStretchFactor(t, 1);
        t->setAcceptRichText(true);
        t->setMinimumHeight(90);
        Colr_fnd(t, normalColor());
        keepCase(t);
        Barr_rtf(b, t);
    };
    editor(gene, QStringLiteral("Requ_bar_gene"), QStringLiteral("Requ_trb_gene"), Requ_bar_gene, Requ_trb_gene);
    editor(part, QStringLiteral("Requ_bar_part"), QStringLiteral("Requ_trb_part"), Requ_bar_part, Requ_trb_part);
    // Only the general text is bound to the detail record. The text of Requ_trb_part belongs to
    // the selected coverage lines and is kept in their items.
    deta.bind(Requ_trb_gene, QStringLiteral("requ_crd_rtfs"));
    Requ_lvw_obra = Ctrl_new<QTreeWidget>(obra, QStringLiteral("Requ_lvw_obra"));
    // A Qt widget accepts a single layout, so one is added only where the frame has none yet.
    if (!obra->layout())
        (new QVBoxLayout(obra))->addWidget(Requ_lvw_obra);
    // Several coverages can be selected at once, and Requ_cpy then gives them all the same text.
    Requ_lvw_obra->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Requ_lvw_obra->setAllColumnsShowFocus(true);
    Requ_lvw_obra->setMinimumHeight(120);
    // The last two columns are hidden stores: 4 for the plain text of a requirement and 5 for its
    // rich text.
    Cols_lvw(Requ_lvw_obra, spec({{"", 0}, {"", 0}, {"<Cobertura", 32}, {"<Plan", 19}, {"", 0}, {"", 0}}));
    connect(Requ_lvw_obra, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Loading the text would emit textChanged, and Requ_cpy would then copy the clicked line's
        // text over every other selected line. With signals blocked, a Ctrl+click can extend the
        // selection without changing any line.
        const QSignalBlocker quiet(Requ_trb_part);
        setRichText(Requ_trb_part, item->text(5));
    });
    connect(Requ_trb_part, &QTextEdit::textChanged, this, [this] { Requ_cpy(); });
}

void FrmCARG::Arma_abs()
{
    // Fills the supplies frame. The three recommended quantities and the price are bound to deta,
    // so they belong to the same charge as the header.
    Grid grid(Abas_frm);
    QGroupBox* cant = grid.frame(QStringLiteral("Cant_frm"), QStringLiteral("Cantidades Recomendadas"), 0, 0);
    Crit_trb =
        deta.bind(addText(cant, QStringLiteral("Crit_trb"), QStringLiteral("Crítico :")), QStringLiteral("crit_crd"));
    Mini_trb =
        deta.bind(addText(cant, QStringLiteral("Mini_trb"), QStringLiteral("Mínimo :")), QStringLiteral("mini_crd"));
    Maxi_trb =
        deta.bind(addText(cant, QStringLiteral("Maxi_trb"), QStringLiteral("Máximo :")), QStringLiteral("maxi_crd"));
    // No unit list exists: the box offers nothing and the stored unit is kept as it is.
    Umed_cbx = addCombo(cant, QStringLiteral("Umed_cbx"), QStringLiteral("Unidad de Medida :"));
    QGroupBox* coti = grid.frame(QStringLiteral("Coti_frm"), QStringLiteral("Mejor Cotización"), 0, 1);
    Prec_trb =
        deta.bind(addText(coti, QStringLiteral("Prec_trb"), QStringLiteral("Precio :")), QStringLiteral("prec_crd"));
    for (QLineEdit* box : {Expl_trb, Crit_trb, Mini_trb, Maxi_trb, Prec_trb})
        box->setAlignment(Qt::AlignRight);
    Prov_cbx = addCombo(coti, QStringLiteral("Prov_cbx"), QStringLiteral("Proveedor :"));
    // The price is checked against its column in the detail table; an accepted value is shown with
    // two decimals, a refused one stays as typed.
    connect(Prec_trb, &QLineEdit::editingFinished, this, [this] {
        maskBox(Prec_trb, QStringLiteral("######0.00"), QStringLiteral("Precio"), deta.table(),
                QStringLiteral("prec_crd"));
    });

    QGroupBox* exis = grid.frame(QStringLiteral("Exis_frm"), QStringLiteral("Existencia por Ubicación"), 1, 0);
    Exis_lvw = Ctrl_new<QTreeWidget>(exis, QStringLiteral("Exis_lvw"));
    if (!exis->layout())
        (new QVBoxLayout(exis))->addWidget(Exis_lvw);
    Cols_lvw(Exis_lvw, spec({{"", 0}, {"<Almacén", 40}, {">Existencia", 11}, {"<Ubicación", 10}}));
    QGroupBox* prec = grid.frame(QStringLiteral("Prec_frm"), QStringLiteral("Precio por Proveedor"), 1, 1);
    Prec_lvw = Ctrl_new<QTreeWidget>(prec, QStringLiteral("Prec_lvw"));
    if (!prec->layout())
        (new QVBoxLayout(prec))->addWidget(Prec_lvw);
    // Prec_key relies on this order: the price it edits is column 1, between the supplier and a
    // hidden column.
    Cols_lvw(Prec_lvw, spec({{"<Proveedor", 50}, {">Precio", 16}, {"", 0}}));
    for (QTreeWidget* l : {Exis_lvw, Prec_lvw}) {
        l->setMinimumHeight(160);
        l->setAllColumnsShowFocus(true);
    }
    // The list would otherwise handle key presses itself; the filter sees them first and lets
    // Prec_key turn them into price edits.
    Prec_lvw->installEventFilter(this);
}

// Here the mode must match in full, so a partly written "AB" does not yet count as supplies.
bool FrmCARG::supplies() const { return Area_trb->text() == QLatin1String("ABA"); }

void FrmCARG::Area_chg()
{
    const QString mode = Area_trb->text();
    // An empty mode is contained in any text, so clearing the box returns here. The change below
    // goes one way: no branch shows the tabs again.
    if (QStringLiteral("LIQ,").contains(mode) || !QStringLiteral("ABA,").contains(mode))
        return;
    Detalle->hide();
    Obra_hoj->hide();
    Abas_frm->show();
}

QString FrmCARG::Prop_crg(const QString& action) const
{
    // Starts from the highest code among charges whose type has exis_tcr = 1; charges of other
    // types do not influence the proposal. Prop_sum then derives the code from it and the action.
    return Prop_sum(Rspt_sql(QStringLiteral("select max(c.carg_crg) from [CARGOS_PRIN] c "
                                            "join [TIPOCARG_PRIN] t on t.tcrg_tcr = c.tcrg_crg where t.exis_tcr = 1")),
                    action);
}

void FrmCARG::actionSet(const QString& action)
{
    // The old proposal is dropped before the test, so an empty action or another mode leaves none
    // behind from an earlier action.
    proposed_.clear();
    if (action.isEmpty() || !supplies())
        return;
    proposed_ = Prop_crg(action);
    Carg_trb->setText(proposed_);
    // With the proposal selected, the first key typed replaces it whole.
    if (Carg_trb->hasFocus())
        Carg_trb->selectAll();
}

void FrmCARG::Requ_cpy()
{
    // The editor is read once and both forms are written to each selected line, so plain and rich
    // text stay in step. With no line selected the typed text is stored nowhere.
    const QString plain = plainText(Requ_trb_part);
    const QString rich = richText(Requ_trb_part);
    for (QTreeWidgetItem* item : Requ_lvw_obra->selectedItems()) {
        item->setText(4, plain);
        item->setText(5, rich);
    }
}

// Edits the price of the current supplier line in place, without a cell editor. It returns true
// when the key was used. On "12,5" Backspace leaves "12,", and a 7 typed next gives "12,7".
bool FrmCARG::Prec_key(QKeyEvent* k)
{
    QTreeWidgetItem* item = Prec_lvw->currentItem();
    if (!item || Prec_lvw->topLevelItemCount() == 0)
        return false;
    QString price = item->text(1);
    // Backspace on an empty price leaves it empty, as chop removes no more than is there. Codes 44
    // to 57 cover the digits, comma, point, minus and slash; other keys are not taken.
    if (k->key() == Qt::Key_Backspace)
        price.chop(1);
    else if (k->key() == Qt::Key_Delete)
        price.clear();
    else if (k->text().size() == 1 && k->text().at(0).unicode() >= 44 && k->text().at(0).unicode() <= 57)
        price += k->text();
    else
        return false;
    item->setText(1, price);
    // The value kept beside the text belongs to the price before this key, so it is cleared and
    // does not contradict what is shown.
    item->setData(1, CellRole::Value, QVariant());
    return true;
}

bool FrmCARG::eventFilter(QObject* watched, QEvent* e)
{
    // The type test comes before Prec_key because the cast is valid only for key events. Keys it
    // does not take, such as the arrows, go on to the base class and still move through the list.
    if (watched == Prec_lvw && e->type() == QEvent::KeyPress && Prec_key(static_cast<QKeyEvent*>(e)))
        return true;
    return Form::eventFilter(watched, e);
}

} // namespace velmor
