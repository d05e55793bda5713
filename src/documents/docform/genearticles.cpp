// The document form's section: the article lines of page 0.
#include "documents/docform/genearticles.h"

#include "admin/dispatch.h"
#include "admin/plusKey.h"
#include "core/literals.h"
#include "core/masks.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/articleopener.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneduedates.h"
#include "documents/docform/logic/documentcolumns.h"
#include "documents/docform/logic/documentposting.h"
#include "documents/docform/logic/pricing.h"
#include "documents/masters/doctypelookups.h"
#include "framework/FrmMDIS.h"
#include "framework/actions.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/exchange.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

namespace velmor {

namespace {

const QString NuevoAcumulado = QStringLiteral("NuevoAcumulado");

// A line keeps its three accounts (its own, the purchases' and the cost's) in one text of fixed
// places; its cell shows them apart (its heading's blanks give it the room of the three).
const QString AccountsApart = QStringLiteral(" / ");

// Only the painted text changes. The cell's own text keeps its fixed places, so cellText, Arti_fil
// and the line panel still get the three accounts in one piece.
class AccountsShown final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        QStringList parts;
        for (int i = 0; i < 3; ++i)
            parts << Cuen_prt(value.toString(), i);
        // Empty accounts are cut from the end only, so a gap in the middle still shows which place
        // is vacant: places "601", "" and "691" give "601 /  / 691", while "601", "" and "" give
        // plain "601".
        while (!parts.isEmpty() && parts.last().isEmpty())
            parts.removeLast();
        return parts.join(AccountsApart);
    }
};

LineMasks masks() { return {.quantity = inicio().Fecn_par, .price = inicio().Fepr_par}; }

// Climbs from the widget itself through its parents. Arti_ren is a free function that is handed
// just the grid, and this is how it reaches the panel's boxes; a grid that stands outside an
// FrmGENE gives null.
FrmGENE* documentOf(QWidget* w)
{
    for (QObject* p = w; p; p = p->parent())
        if (auto* f = qobject_cast<FrmGENE*>(p))
            return f;
    return nullptr;
}

// What a named control of the form holds: a box's or label's text, a combo's code, "1"/"0" for
// a check box; "" for a control the form does not carry.
int keyOf(const FrmGENE& f, const QString& name) { return Ctrl_txt(f, name).trimmed().toInt(); }
// Any number other than zero counts as set, so "-1" is as good as "1"; a blank text that reads as
// zero is not set.
bool flagOf(const FrmGENE& f, const QString& name) { return Valr_dbl(Ctrl_txt(f, name)).sign() != 0; }
QDate dateOf(const FrmGENE& f) { return Fech_doc(f, {}); }
QComboBox* comboOf(const FrmGENE& f, const QString& name) { return f.findChild<QComboBox*>(name); }

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// The first cell of a line read from the saved document keeps the article, quantity and cost the
// line was saved with, and any line's the cost the program last gave its quantity: the cell's
// item stays with its row through "V", the sort and the deletes of other rows.
constexpr int SavedLine = Qt::UserRole + 60;
// An item without this role gives an invalid variant, which broughtCost turns into nullopt; a cost
// of empty text is a different thing and counts as brought. Arti_ace erases the role when it
// writes over a row, then stores it again if the box still holds the program's cost.
constexpr int BroughtCost = Qt::UserRole + 61;

// The line's number boxes, their captions and the columns of the article line that hold them (a
// cost is a unit price as well).
struct NumberBox {
    int index;
    const char* caption;
    const char* column;
};
// A box read through lineNumber must have its entry here, since an index without one ends the
// program. Arti_ace goes through the entries in this order and reads all of them, those the user
// did not touch included.
const NumberBox NumberBoxes[] = {{ArtiCol::Quantity, "Cantidad", "cant_coa"},
                                 {ArtiCol::Price, "Precio Unit.", "prec_coa"},
                                 {ArtiCol::Bonus, "% Bnf.", "boni_coa"},
                                 {ArtiCol::Pending, "Pendiente", "pend_coa"},
                                 {ArtiCol::Cost, "Costo", "prec_coa"}};

// A number box of the line read whole for its column (a blank reads 0), or kept as typed and
// refused: never a decimal more than the line stores.
std::optional<Decimal> lineNumber(QLineEdit* box, int index)
{
    for (const NumberBox& n : NumberBoxes)
        if (n.index == index) {
            LineField field(box);
            return Valr_col(field, QString::fromUtf8(n.caption), QStringLiteral("COMPARTI_PRIN"),
                            QLatin1String(n.column));
        }
    qFatal("no number box %d", index);
}

// A number box of the line, left: read whole and shown through the mask (empty when zero), every
// decimal it read kept though the mask shows fewer, or kept as typed and refused.
bool maskTyped(QLineEdit* box, int index, const QString& mask)
{
    const std::optional<Decimal> value = lineNumber(box, index);
    // Arti_ace reads the number back from this text later, so a decimal lost here would be lost
    // from the line. On a refusal the text stays as it was typed, and the false result keeps
    // Arti_ing from copying it into Pending.
    if (value)
        box->setText(Form_num(QVariant::fromValue(*value), Mask_exa(*value, mask)));
    return value.has_value();
}

// The document posts to accounting (the carrier is named in both spellings by the pieces).
bool posts(const FrmGENE& f)
{
    return flagOf(f, QStringLiteral("Cont_trb_Infl")) || flagOf(f, QStringLiteral("Cont_trb_infl"));
}

} // namespace

// ---- the row writer ---------------------------------------------------------------------

void Arti_ren(QTableWidget* grid, const QString& mode, const ArticleRow& line)
{
    if (!grid)
        return;
    // The mode word becomes a place, and the place a row. With five rows and row 2 current, Append
    // writes row 5, Insert opens a new row 2 and pushes the old one to 3, and Over writes row 2.
    // With no current row, Insert uses row 0 and Over adds a row after the last.
    const RowPlace place = Arti_lug(mode);
    int row = grid->currentRow();
    if (place == RowPlace::Append || row < 0) {
        // Written over nothing: a grid without a current line takes the line at its end.
        row = place == RowPlace::Insert ? 0 : grid->rowCount();
        grid->insertRow(row);
    } else if (place == RowPlace::Insert) {
        grid->insertRow(row);
    }
    // An appended line empties the panel for the next one, so a caller must take what it needs
    // from the boxes before this call; Arti_ace copies them into its ArticleRow first. Boxes
    // numbered above Centre keep their text and carry over to the next line.
    if (place == RowPlace::Append)
        if (FrmGENE* form = documentOf(grid))
            for (int i = 0; i <= ArtiCol::Centre; ++i)
                if (auto* box = form->findChild<QLineEdit*>(QStringLiteral("Arti_dat(%1)").arg(i)))
                    box->clear();
    const QStringList cells = Arti_cel(line, masks());
    // Every column is written, so a line written over an old one leaves nothing of it in the
    // cells. Arti_cel has to give a text for each of the ArtiCol::Count columns. Data kept under
    // the item's own roles is another matter: Arti_ace looks after BroughtCost itself.
    for (int c = 0; c < ArtiCol::Count; ++c)
        setCell(grid, row, c, cells[c]);
    // The written row becomes the current one, and Arti_ace relies on it: it finds the row through
    // currentRow to store its cost and to place the next component. A grid without a current
    // column reports -1, which is raised to 0.
    grid->setCurrentCell(row, qMax(grid->currentColumn(), 0));
}

// Gives the cell texts in column order, the hidden Key among them, and the accounts in their
// stored form and not as the delegate paints them. A null grid gives an empty list, because the
// loop's condition tests it first.
QList<QStringList> Arti_fil(const QTableWidget* grid)
{
    QList<QStringList> rows;
    for (int r = 0; grid && r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ArtiCol::Count; ++c)
            cells << cellText(grid, r, c);
        rows << cells;
    }
    return rows;
}

// Runs after the lines change, just before the totals are worked out again, in endStep and
// Arti_acc. A form that does not carry the list is passed over.
void Vaco_vac(FrmGENE& form)
{
    if (auto* list = form.findChild<QTreeWidget*>(QStringLiteral("Vaco_lvw")))
        list->clear();
}

// ---- building the tab -------------------------------------------------------------------

DocumentSection* Gene_arti(FrmGENE& form) { return new GeneArticles(form); }

// Builds the page's widgets once and leaves its three panels hidden: the line panel, the stock
// panel and the structured entry. Other methods show and hide them later and test them with
// isHidden, which tells whether the widget itself was hidden, whatever tab is in front.
GeneArticles::GeneArticles(FrmGENE& form) : DocumentSection(form)
{
    QWidget* page = form.Detalle_page(0);

    Arti_bar = Ctrl_new<QToolBar>(page, QStringLiteral("Arti_bar"));
    Arma_ico(Arti_bar, {Act::Nuevo, Act::Insertar, Act::Abrir, Act::Eliminar, Act::Sep, Act::Pegar, Act::Ordenar,
                        Act::PegarExistencias, Act::Sep, Act::GuardarExcel, Act::PegarExcel, Act::Sep, Act::Ver,
                        QStringLiteral("Bibliografia"), QStringLiteral("Existencias"),
                        QStringLiteral("ExistenciasRelacionadas"), QStringLiteral("Estructura")});
    const QList<QPair<QString, QString>> tips = {
        {Act::Pegar, QStringLiteral("Pegar Artículos de la Entidad")},
        {Act::PegarExistencias, QStringLiteral("Pegar Existencias de Almacén Principal")},
        {Act::Ver, QStringLiteral("Ver Detalles del Artículo")},
        {QStringLiteral("Bibliografia"), QStringLiteral("Consulta Puntual de Artículos")}};
    // Tooltips are matched on the word kept in the action's data, the same word that Arti_cmd
    // receives, so this loop has to come after the bar has its actions.
    for (QAction* a : Arti_bar->actions())
        for (const auto& [word, tip] : tips)
            if (a->data().toString() == word)
                a->setToolTip(tip);
    connect(Arti_bar, &QToolBar::actionTriggered, this, [this](QAction* a) { Arti_cmd(a->data().toString()); });

    Arti_hoj_comp = Ctrl_new<QTableWidget>(page, QStringLiteral("Arti_hoj_comp"));
    Form_hoj(Arti_hoj_comp, Arti_spec());
    Arti_hoj_comp->setColumnHidden(ArtiCol::Key, true);
    // A view does not own its delegate; the grid is passed as parent so that the delegate is
    // deleted with it.
    Arti_hoj_comp->setItemDelegateForColumn(ArtiCol::Account, new AccountsShown(Arti_hoj_comp));
    Arti_hoj_comp->setToolTip(QStringLiteral("Detalle de Artículos"));
    // Cells are not edited in place. Lines change through the panel and the commands, which keep
    // the totals in step with them.
    Arti_hoj_comp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Arti_hoj_comp->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selection is one unbroken block of rows, which is why deleteLines can work with a top
    // and a bottom row.
    Arti_hoj_comp->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Arti_hoj_comp->installEventFilter(this);
    // Keys reach the table itself, but mouse events go to its viewport, so the double click needs
    // a filter there as well.
    Arti_hoj_comp->viewport()->installEventFilter(this);

    // The line panel: each field in the frame of its caption, the frame named after its first field.
    Arti_act = Fram_new(page, QStringLiteral("Arti_act"), QString());
    page->layout()->addWidget(Arti_act);
    Grid g(Arti_act);
    struct Framed {
        int index, row, column, span;
        const char* caption;
        QList<int> fields;
    };
    const QList<Framed> framed = {
        {0, 0, 0, 4, "Tipo / Artículo", {0, 1, 2, 3}},
        {4, 0, 4, 1, "Cantidad", {4}},
        {5, 0, 5, 1, "Precio Unit.", {5}},
        {11, 0, 6, 1, "% Bnf.", {11}},
        {6, 1, 0, 1, "Identificad.", {6}},
        {7, 1, 1, 1, "Observaciones", {7}},
        {8, 1, 2, 1, "Ubicac.", {8}},
        {9, 1, 3, 1, "Fecha", {9}},
        {10, 1, 4, 1, "Pendiente", {10}},
        {12, 1, 5, 1, "Costo", {12}},
        {13, 2, 0, 3, "Cuenta/Ctro Cnt./Cat. Imp.", {13, 14, 17}},
        {15, 2, 3, 1, "AlmP", {15}},
        {16, 2, 4, 1, "AlmS", {16}},
        {18, 2, 5, 2, "Compr. Relacionado", {18}},
    };
    // Filled with nulls so that boxes and frames can be placed by number, since the frames reach
    // box 17 before box 15. A frame carries the number of its first field, so Arti_frm stays null
    // at 1, 2, 3, 14 and 17, and a reader must test for null as Arti_ace does.
    for (int i = 0; i < 20; ++i)
        Arti_dat << nullptr;
    for (int i = 0; i < 19; ++i)
        Arti_frm << nullptr;
    for (const Framed& f : framed) {
        QGroupBox* frame = g.frame(QStringLiteral("Arti_frm(%1)").arg(f.index), QString::fromUtf8(f.caption), f.row,
                                   f.column, 1, f.span, Lay::Row);
        Arti_frm[f.index] = frame;
        for (int i : f.fields) {
            // The number in the object name and the place in Arti_dat must be the same: Arti_ren
            // finds the boxes by name, while the methods here use the index. The index is also the
            // grid column that openPanel copies into the box.
            auto* box = Ctrl_new<QLineEdit>(frame, QStringLiteral("Arti_dat(%1)").arg(i));
            qobject_cast<QBoxLayout*>(frame->layout())
                ->setStretchFactor(box, i == ArtiCol::Name || i == ArtiCol::Code ? 3 : 1);
            Arti_dat[i] = box;
        }
    }
    // The frames give boxes 0 to 18 and this gives 19, so no null is left when the loop below
    // installs the event filter on the whole list.
    Arti_dat[19] = Hide_box(Arti_act, QStringLiteral("Arti_dat(19)"));
    Arti_dat[ArtiCol::Key]->hide();
    Arti_dat[ArtiCol::Name]->setEnabled(false);
    Long_box(Arti_dat[ArtiCol::Type], QStringLiteral("TIPOARTI_PRIN"), QStringLiteral("tart_tar"));
    Long_box(Arti_dat[ArtiCol::TaxCategory], QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("ctim_cti"));
    // Every text of the line takes no more than the column the writer keeps it in.
    const QList<std::tuple<int, const char*, const char*>> widths = {
        {ArtiCol::Code, "ARTICULO_PRIN", "arti_art"},       {ArtiCol::Name, "ARTICULO_PRIN", "nomb_art"},
        {ArtiCol::Identifier, "COMPARTI_PRIN", "iden_coa"}, {ArtiCol::Notes, "COMPARTI_PRIN", "obse_coa"},
        {ArtiCol::Location, "EXISTENC_PRIN", "ubic_exi"},   {ArtiCol::Centre, "CENTCONT_PRIN", "ccnt_ccn"},
        {ArtiCol::Related, "COMPROBA_PRIN", "comp_com"}};
    for (const auto& [i, table, column] : widths)
        Long_box(Arti_dat[i], QLatin1String(table), QLatin1String(column));
    // A costed line holds three accounts (direct, purchase, cost), each as wide as an account.
    Long_txt(Arti_dat[ArtiCol::Account], 3 * Long_col(QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta")));
    for (int i : {ArtiCol::Quantity, ArtiCol::Price, ArtiCol::Pending, ArtiCol::Bonus, ArtiCol::Cost})
        Arti_dat[i]->setAlignment(Qt::AlignRight);
    // This filter drives the panel: eventFilter proposes a value when a box is entered, calls
    // Arti_ing when the user leaves it and opens the searches on their keys.
    for (QLineEdit* box : Arti_dat)
        box->installEventFilter(this);

    Arti_frm_traz = g.frame(QStringLiteral("Arti_frm_traz"), QStringLiteral("Trazabilidad"), 0, 7, 3, 1);
    new QVBoxLayout(Arti_frm_traz);
    Arti_hoj_traz = Ctrl_new<QTableWidget>(Arti_frm_traz, QStringLiteral("Arti_hoj_traz"));
    Form_hoj(Arti_hoj_traz, QString::fromUtf8(doccolumns::headings("Arti_hoj_traz")));
    Arti_hoj_traz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Arti_hoj_traz->installEventFilter(this);
    Arti_frm_traz->hide();

    QGroupBox* buttons = g.frame(QStringLiteral("Arti_frm_acc"), QString(), 3, 0, 1, 8);
    Arti_acc_Cpnt = Row_add<QPushButton>(buttons, QStringLiteral("Arti_acc_Cpnt"), QString());
    Arti_acc_Cpnt->setIcon(actionIcon(QStringLiteral("Bibliografia")));
    Arti_acc_Cpnt->setToolTip(QStringLiteral("Consulta Puntual de Artículos"));
    Arti_acc_estr = Row_add<QPushButton>(buttons, QStringLiteral("Arti_acc_estr"), QString());
    Arti_acc_estr->setIcon(actionIcon(QStringLiteral("Estructura")));
    Arti_acc_estr->setToolTip(QStringLiteral("Activar Ingreso Estructurado"));
    Adic_lbl = Row_add<QLabel>(buttons, QStringLiteral("Adic_lbl"), QString());
    QFont big = Adic_lbl->font();
    big.setPointSize(11);
    Adic_lbl->setFont(big);
    qobject_cast<QBoxLayout*>(rowLayout(buttons))->addStretch();
    Arti_acc_ok = Row_add<QPushButton>(buttons, QStringLiteral("Arti_acc_ok"), QStringLiteral(" V"));
    Arti_acc_nok = Row_add<QPushButton>(buttons, QStringLiteral("Arti_acc_nok"), QStringLiteral("X"));
    // Lets eventFilter press the button as soon as it gets the focus, when its Tag is "1".
    Arti_acc_ok->installEventFilter(this);
    connect(Arti_acc_ok, &QPushButton::clicked, this, [this] { Arti_acc(true); });
    connect(Arti_acc_nok, &QPushButton::clicked, this, [this] { Arti_acc(false); });
    // The context object matters: openWindow compares sender() with this button to take the
    // article from the panel instead of the grid's current row.
    connect(Arti_acc_Cpnt, &QPushButton::clicked, this, [this] { openWindow(QStringLiteral("Bibliografia")); });
    connect(Arti_acc_estr, &QPushButton::clicked, this, [this] { Cart_abr(); });
    Arti_act->hide();

    QList<QWidget*> order;
    // Boxes 10, 12, 15 and 16 (Pendiente, Costo, AlmP and AlmS) are left out of the order, so a
    // change of layout that renumbers the boxes must change this list too.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 17, 18})
        order << Arti_dat[i];
    order << Arti_hoj_traz << Arti_acc_ok << Arti_acc_nok << Arti_hoj_comp;
    Tabi_ord(order);

    // The stock panel.
    Egen_frm = Fram_new(page, QStringLiteral("Egen_frm"), QString());
    page->layout()->addWidget(Egen_frm);
    new QVBoxLayout(Egen_frm);
    Egen_lvw = Ctrl_new<QTreeWidget>(Egen_frm, QStringLiteral("Egen_lvw"));
    Cols_lvw(Egen_lvw, QString::fromUtf8(doccolumns::headings("Egen_lvw")));
    Tgen_lvw = Ctrl_new<QTreeWidget>(Egen_frm, QStringLiteral("Tgen_lvw"));
    Cols_lvw(Tgen_lvw, QString::fromUtf8(doccolumns::headings("Tgen_lvw")));
    auto* egenClose = Ctrl_new<QPushButton>(Egen_frm, QStringLiteral("Egen_acc_nok"));
    egenClose->setText(QStringLiteral("X"));
    connect(egenClose, &QPushButton::clicked, Egen_frm, &QWidget::hide);
    Egen_frm->hide();

    // The structured entry: the combos are loaded when it opens.
    Cart_frm = Fram_new(page, QStringLiteral("Cart_frm"), QStringLiteral("Ingreso Estructurado"));
    page->layout()->addWidget(Cart_frm);
    new QVBoxLayout(Cart_frm);
    // A hidden holder of place 0. The real combos start at 1, so the loops over Cart_cbx begin
    // there, Cart_abr names a new combo after the list's size, and Cart_cer deletes down to this
    // one.
    Cart_cbx << Ctrl_new<QComboBox>(Cart_frm, QStringLiteral("Cart_cbx(0)"));
    Cart_cbx[0]->hide();
    Grid cartButtons(Cart_frm);
    Cart_acc_ok = cartButtons.add<QPushButton>(QStringLiteral("Cart_acc_ok"), QStringLiteral(" V"), 0, 0);
    Cart_acc_nok = cartButtons.add<QPushButton>(QStringLiteral("Cart_acc_nok"), QStringLiteral("X"), 0, 1);
    connect(Cart_acc_ok, &QPushButton::clicked, this, [this] { Cart_bus(); });
    connect(Cart_acc_nok, &QPushButton::clicked, this, [this] { Cart_cer(); });
    Cart_frm->hide();

    if (auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("Detalle")))
        tabs->installEventFilter(this);
}

// Records the area's rule for quantity and price, which lockLine later combines with a line's own
// locks. isEnabledTo looks no higher than Arti_act, so a disabled form around the panel is not
// taken for a box the area shut.
void GeneArticles::areaConfigured()
{
    // The area has just set which of the line's boxes it lets the user change.
    areaShut_ = {.quantity = !Arti_dat[ArtiCol::Quantity]->isEnabledTo(Arti_act),
                 .price = !Arti_dat[ArtiCol::Price]->isEnabledTo(Arti_act)};
    // The header's combos are the frame's: their reactions are wired once each, when found.
    const auto wire = [this](const QString& name, void (GeneArticles::*react)()) {
        QComboBox* combo = comboOf(form(), name);
        if (!combo || wired_.contains(combo))
            return;
        // A second connection would run the reaction twice for one choice. The list of wired
        // combos prevents it when this method runs again, and a combo not found yet gets another
        // chance then.
        wired_ << combo;
        // activated comes from the user's choice and not from code that sets the combo, so filling
        // the header does not reprice the lines. The choice is also ignored while the form's data
        // are disabled.
        connect(combo, &QComboBox::activated, this, [this, react] {
            if (form().Datos()->isEnabled())
                (this->*react)();
        });
    };
    wire(QStringLiteral("List_cbx"), &GeneArticles::List_cam);
    wire(QStringLiteral("Almp_cbx"), &GeneArticles::Almp_cam);
    wire(QStringLiteral("Alms_cbx"), &GeneArticles::Alms_cam);
    // Needs no record of its own: Qt does not install the same filter twice on an object, it just
    // moves it to the front.
    if (QComboBox* market = comboOf(form(), QStringLiteral("Merc_cbx")))
        market->installEventFilter(this);
}

// Returns the section to a state with no command under way. The empty bar tag makes openedRow give
// -1, and the line's locks are lifted, so nothing of the former document's open line reaches the
// next one.
void GeneArticles::clearDocument()
{
    Arti_hoj_comp->setRowCount(0);
    Arti_hoj_comp->setEnabled(true);
    setBarTag(Arti_bar, QString());
    lockBar(Arti_bar, false);
    Arti_act->hide();
    lockLine({});
    Egen_frm->hide();
    Egen_lvw->clear();
    Tgen_lvw->clear();
    Adic_lbl->clear();
    // Cart_cer also shows VouR_frm and the entry's button and deletes the combos, so it runs just
    // when the structured entry is open.
    if (!Cart_frm->isHidden())
        Cart_cer();
}

QString GeneArticles::barAction() const { return barTag(Arti_bar); }

// Gives the row that is being changed, or -1 when the panel holds a new or inserted line. The row
// cannot move under the user's hand meanwhile, because openPanel disables the grid.
int GeneArticles::openedRow() const { return barAction() == Act::Abrir ? Arti_hoj_comp->currentRow() : -1; }

// Must run after the saved lines are in the grid and before the user changes them, since it takes
// the cells as they stand. The order key, quantity, cost is the one heldLine reads back. The
// argument is not used.
void GeneArticles::loadDocument(int)
{
    for (int r = 0; r < Arti_hoj_comp->rowCount(); ++r)
        if (QTableWidgetItem* first = Arti_hoj_comp->item(r, 0))
            first->setData(SavedLine, QStringList{cellText(Arti_hoj_comp, r, ArtiCol::Key),
                                                  cellText(Arti_hoj_comp, r, ArtiCol::Quantity),
                                                  cellText(Arti_hoj_comp, r, ArtiCol::Cost)});
}

// Three saved texts mark a line that came from the saved document, and they are returned even
// after its cells were changed. A line added since has no such record, so its present cells stand
// for it.
GeneArticles::HeldLine GeneArticles::heldLine(int row) const
{
    const QTableWidgetItem* first = Arti_hoj_comp->item(row, 0);
    if (const QStringList saved = first ? first->data(SavedLine).toStringList() : QStringList(); saved.size() == 3)
        return {saved[0], saved[1], saved[2]};
    return {cellText(Arti_hoj_comp, row, ArtiCol::Key), cellText(Arti_hoj_comp, row, ArtiCol::Quantity),
            cellText(Arti_hoj_comp, row, ArtiCol::Cost)};
}

std::optional<QString> GeneArticles::broughtCost(int row) const
{
    const QTableWidgetItem* first = Arti_hoj_comp->item(row, 0);
    const QVariant brought = first ? first->data(BroughtCost) : QVariant();
    return brought.isValid() ? std::optional(brought.toString()) : std::nullopt;
}

// Decides the cost of an opened line after its article or quantity may have changed. A row holds
// quantity 10 at 5.00: typing 12 brings the list's cost, say 5.40, and records it in listCost_;
// going back to 10 restores 5.00. A cost of 6.00 typed over the 5.40 would no longer equal
// listCost_ and would stay on the way back.
void GeneArticles::costOpened(int row, const std::function<QString()>& listed)
{
    QLineEdit* cost = Arti_dat[ArtiCol::Cost];
    const QString article = Arti_dat[ArtiCol::Key]->text();
    const auto quantity = typedNumber(Arti_dat[ArtiCol::Quantity]->text());
    // True while the box still shows exactly the text the program put there. The comparison is
    // between texts, so whatever is kept in listCost_ must be written with the same mask as the
    // box.
    const bool given = listCost_ && cost->text() == *listCost_;
    const HeldLine saved = heldLine(row);
    // Article and quantity are what the row holds now, so the row's own cost belongs here.
    // Quantities are compared as numbers, so a difference of format alone is not taken for a
    // change.
    if (article == cellText(Arti_hoj_comp, row, ArtiCol::Key)
        && quantity == typedNumber(cellText(Arti_hoj_comp, row, ArtiCol::Quantity))) {
        if (given) {
            cost->setText(cellText(Arti_hoj_comp, row, ArtiCol::Cost));
            // The row's cost may itself be one the program brought in an earlier change, so its
            // record comes back along with the text; without one, the cost counts as the user's.
            listCost_ = broughtCost(row);
        }
    } else if (article == saved.key && quantity == typedNumber(saved.quantity)) {
        // The row was changed and accepted earlier, and now returns to what the document was saved
        // with: saved as 10 at 5.00, accepted as 12 at 5.40, typed as 10 again, it gets 5.00 back.
        if (given) {
            cost->setText(saved.cost);
            listCost_ = saved.cost;
        }
    } else {
        // Neither the row nor the saved line matches, so the list's cost replaces whatever the box
        // holds. The callback is called in this case alone, which spares the price query in the
        // other two.
        listCost_ = listed();
        cost->setText(*listCost_);
    }
}

// Asks the cost list in Lisc_cbx for the article in the panel. It is written with the price mask,
// as Arti_ing writes its proposed cost, because costOpened and Arti_ace compare these texts.
QString GeneArticles::listCost() const
{
    const FrmGENE& f = form();
    return Form_num(QVariant::fromValue(Prec_fnc(
                        Arti_dat[ArtiCol::Key]->text().toInt(), keyOf(f, QStringLiteral("Lisc_cbx")),
                        keyOf(f, QStringLiteral("Enti_rgx")), Ctrl_txt(f, QStringLiteral("Mone_cbx")), dateOf(f))),
                    inicio().Fepr_par);
}

bool GeneArticles::editingDocument() const { return QStringLiteral("Nuevo,Iniciar,Abrir,").contains(form().action()); }

// ---- commands ---------------------------------------------------------------------------

void GeneArticles::Arti_cmd(const QString& word)
{
    // When the document requires a related one, no command runs until Rela_lvw has a row, not even
    // the ones that just show or export.
    if (flagOf(form(), QStringLiteral("Rela_trb_obli"))) {
        const auto* related = form().findChild<QTreeWidget*>(QStringLiteral("Rela_lvw"));
        if (!related || related->topLevelItemCount() == 0) {
            Mens_box(QStringLiteral("Indique el Comprobante Relacionado !!"), MB::Critical);
            return;
        }
    }
    const QStringList editing = {Act::Nuevo,    Act::Insertar, Act::Abrir,
                                 Act::Eliminar, Act::Pegar,    Act::PegarExistencias};
    if (editing.contains(word) && !editingDocument())
        return;
    const bool hasLines = Arti_hoj_comp->rowCount() > 0;
    const int row = Arti_hoj_comp->currentRow();
    // A new or inserted line can start on an empty grid, while opening needs a line to open; on an
    // empty grid Abrir matches no branch and nothing happens.
    if (word == Act::Nuevo || word == Act::Insertar || (word == Act::Abrir && hasLines)) {
        openPanel(word);
    } else if (word == Act::Eliminar) {
        // A row whose type is blank is not deleted.
        if (hasLines && row >= 0 && !blank(cellText(Arti_hoj_comp, row, ArtiCol::Type)))
            deleteLines();
    } else if (word == Act::Pegar) {
        pasteEntity();
    } else if (word == Act::PegarExistencias) {
        pasteStock();
    } else if (word == Act::Ordenar) {
        Orde_hoj(Arti_hoj_comp);
    } else if (word == Act::GuardarExcel) {
        Expo_hoj(Arti_hoj_comp);
    } else if (word == Act::PegarExcel) {
        pasteSheet();
    } else if (word == QStringLiteral("ExistenciasRelacionadas")) {
        if (!hasLines)
            return;
        // One command opens and closes the panel. The figures are worked out when it has just been
        // shown, so closing and opening it again brings them up to date.
        Egen_frm->setVisible(Egen_frm->isHidden());
        if (!Egen_frm->isHidden())
            Exis_mue();
    } else if (word == Act::Ver || word == Act::Bibliografia || word == QStringLiteral("Existencias")
               || word == QStringLiteral("Estructura")) {
        if (hasLines && row >= 0 && !blank(cellText(Arti_hoj_comp, row, ArtiCol::Code)))
            openWindow(word);
    }
}

// Starts the entry of a line. The tag set here is what openedRow and Arti_ace go by to know
// whether the line is new, inserted or opened, and the bar stays locked so that no second command
// replaces it halfway.
void GeneArticles::openPanel(const QString& word)
{
    setBarTag(Arti_bar, word);
    lockBar(Arti_bar, true);
    for (int i = 0; i <= ArtiCol::Related; ++i)
        Colr_fnd(Arti_dat[i], normalColor());
    Arti_hoj_traz->setRowCount(0);
    // A cost brought for an earlier line must be forgotten here; left in place, it could match
    // this line's cost by chance and let costOpened overwrite what the user typed.
    listCost_.reset();
    const int row = Arti_hoj_comp->currentRow();
    // An opened line fills the boxes from the cells of the same number. Without a current row even
    // Abrir falls to the other branch and starts with empty boxes.
    if (word == Act::Abrir && row >= 0) {
        listCost_ = broughtCost(row);
        for (int i = 0; i <= ArtiCol::Related; ++i)
            setEntryText(Arti_dat[i], cellText(Arti_hoj_comp, row, i));
        // The locks travel with the line as text in its Restrictions cell, and Arti_ace writes
        // that cell back when it writes over the row, so the line opens locked again the next
        // time.
        lockLine(Arti_res(cellText(Arti_hoj_comp, row, ArtiCol::Restrictions)));
        // A line opened shows its lots as its article's look-up would: a saved document's too.
        const QList<QStringList> lots = Traz_fil(cellText(Arti_hoj_comp, row, ArtiCol::Batches));
        Arti_frm_traz->setVisible(
            !lots.isEmpty()
            || lines::Traz_lin(cellText(Arti_hoj_comp, row, ArtiCol::Key), keyOf(form(), QStringLiteral("Tcom_rgx"))));
        for (const QStringList& batch : lots) {
            const int r = Arti_hoj_traz->rowCount();
            Arti_hoj_traz->insertRow(r);
            for (int c = 0; c < 3; ++c)
                setCell(Arti_hoj_traz, r, c, batch.value(c));
        }
    } else {
        for (int i = 0; i <= ArtiCol::Related; ++i)
            Arti_dat[i]->clear();
        lockLine({});
    }
    // A free-text line has its name typed by the user, so Name opens and Code is closed to typing.
    // Arti_ing repeats this when the type changes inside the panel.
    const bool freeText = Arti_dat[ArtiCol::Type]->text() == FreeTextType;
    Arti_dat[ArtiCol::Name]->setEnabled(freeText);
    Arti_dat[ArtiCol::Code]->setReadOnly(freeText);
    // Ten empty rows follow the line's lots to take new ones, since the table offers no other way
    // to add a row. Arti_ace later hands over the rows as they are, blank ones included.
    for (int n = 0; n < 10; ++n)
        Arti_hoj_traz->insertRow(Arti_hoj_traz->rowCount());
    // Column 1 is the first that traceKey lets the user type in.
    Arti_hoj_traz->setCurrentCell(0, 1);
    Arti_act->show();
    // Keeps the row being opened current until the line is accepted or dropped: Arti_ace and
    // costOpened find it again through currentRow.
    Arti_hoj_comp->setEnabled(false);
    if (Arti_dat[ArtiCol::Type]->isEnabled())
        Arti_dat[ArtiCol::Type]->setFocus();
}

// The line's type, code, quantity and price boxes: shut where the document's area shuts them or
// the line's relation locks them, open otherwise. A line's locks hold while its panel is open:
// the next line starts from the document's own rule.
void GeneArticles::lockLine(const LineLocks& locks)
{
    Arti_dat[ArtiCol::Type]->setEnabled(!locks.type);
    Arti_dat[ArtiCol::Code]->setEnabled(!locks.code);
    // The area's rule outlasts the line's: with areaShut_.quantity set, even lockLine({}) leaves
    // the box shut. Type and code depend on the line's locks alone.
    Arti_dat[ArtiCol::Quantity]->setEnabled(!areaShut_.quantity && !locks.quantity);
    Arti_dat[ArtiCol::Price]->setEnabled(!areaShut_.price && !locks.price);
}

// Deletes the selected block that holds the current row, or just the current row when it lies
// outside the selection. With rows 2 to 4 selected and row 3 current, rows 4, 3 and 2 go.
void GeneArticles::deleteLines()
{
    const QList<QTableWidgetSelectionRange> ranges = Arti_hoj_comp->selectedRanges();
    int top = Arti_hoj_comp->currentRow(), bottom = top;
    for (const QTableWidgetSelectionRange& r : ranges)
        if (r.topRow() <= Arti_hoj_comp->currentRow() && r.bottomRow() >= Arti_hoj_comp->currentRow()) {
            top = r.topRow();
            bottom = r.bottomRow();
        }
    // From the bottom up, because a removed row shifts the ones below it; going down, row 3 would
    // already be the old row 4 once row 2 had gone.
    for (int r = bottom; r >= top; --r)
        Arti_hoj_comp->removeRow(r);
    endStep();
}

// Closes a command that changed several lines, so that the totals are worked out once and not
// after each row.
void GeneArticles::endStep()
{
    Vaco_vac(form());
    form().Tota_cal(QStringLiteral("N"));
}

void GeneArticles::pasteEntity()
{
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    const FrmGENE& f = form();
    const int entity = keyOf(f, QStringLiteral("Enti_rgx"));
    const int docType = keyOf(f, QStringLiteral("Tcom_rgx"));
    const int costList = Codi_cbx(comboOf(f, QStringLiteral("Lisc_cbx"))).text().toInt();
    const int market = Codi_cbx(comboOf(f, QStringLiteral("Merc_cbx"))).text().toInt();
    const QString currency = Ctrl_txt(f, QStringLiteral("Mone_cbx"));
    const QDate date = dateOf(f);
    // Both halves of the union start with these columns, so fields 0 to 3 are type, code, key and
    // name. Field 4 is the quantity: cant_are_mini for the entity's articles, 0 for the article
    // named in Arti_trb. The final order by 2 sorts the joined rows by code.
    const QString columns = QStringLiteral("select ARTICULO_VIEW.tart_tar, ARTICULO_VIEW.arti_art, "
                                           "ARTICULO_VIEW.arti_rgx, ARTICULO_VIEW.nomb_art, ");
    Recordset rs = Abre_rst(columns
                            + QStringLiteral("[ARTICULO_ENTI].cant_are_mini from ARTICULO_VIEW inner join "
                                             "[ARTICULO_ENTI] on [ARTICULO_ENTI].arti_rgt=ARTICULO_VIEW.arti_rgx "
                                             "where [ARTICULO_ENTI].enti_rgt=")
                            + Lite_rgt(entity) + QStringLiteral(" union all ") + columns
                            + QStringLiteral("0 from ARTICULO_VIEW where ARTICULO_VIEW.arti_art=")
                            + Lite_txt(Ctrl_txt(f, QStringLiteral("Arti_trb"))) + QStringLiteral(" order by 2"));
    // Events are handled between lines, so the bar's tag can change while the loop runs. The loop
    // ends when it becomes Act::Detener, and the lines added by then stay.
    for (; !rs.eof() && barAction() != Act::Detener; rs.moveNext()) {
        QApplication::processEvents();
        const int key = rs.field(2).toInt();
        const Decimal minimum = Valr_mon(rs.field(4));
        ArticleRow line{.type = rs.text(0), .code = rs.text(1), .key = rs.text(2), .name = rs.text(3)};
        line.quantity = minimum;
        line.pending = minimum;
        line.cost = Prec_fnc(key, costList, entity, currency, date);
        line.account = Cuen_art(key, market, docType, QStringLiteral("DIR"));
        line.mainStore = Ctrl_txt(f, QStringLiteral("Almp_cbx"));
        line.secondStore = Ctrl_txt(f, QStringLiteral("Alms_cbx"));
        line.taxCategory = Ctim_art(key, docType);
        // The mode is given outright and not taken from the bar's tag, so these lines go to the
        // end of the grid after the ones already there.
        Arti_ren(Arti_hoj_comp, Act::Nuevo, line);
    }
    // The lines were written without price or bonus. List_cam gives them those of the chosen list,
    // and does so for lines that were there before the paste as well.
    List_cam();
    Acti_vnt(QStringLiteral("F"), QString());
    endStep();
}

void GeneArticles::pasteStock()
{
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    const FrmGENE& f = form();
    // Adds up the movements per article up to the document's date, for the main warehouse and the
    // stock state of the header. An article with 5 in and 5 out sums to 0 and is dropped by the
    // having clause.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select ARTICULO_VIEW.tart_tar, ARTICULO_VIEW.arti_art, sum([COMPEXIS_PRIN].cant_coe) as cant "
            "from [COMPEXIS_PRIN] inner join [COMPROBA_PRIN] on [COMPROBA_PRIN].comp_rgt=[COMPEXIS_PRIN].comp_rgt "
            "inner join ARTICULO_VIEW on ARTICULO_VIEW.arti_rgx=[COMPEXIS_PRIN].arti_rgt where "
            "[COMPROBA_PRIN].fech_com<=%1 and [COMPEXIS_PRIN].alma_rgt=%2 and [COMPEXIS_PRIN].eexi_rgt=%3 and "
            "ARTICULO_VIEW.exis_tar<>0 group by ARTICULO_VIEW.tart_tar, ARTICULO_VIEW.arti_art having "
            "sum([COMPEXIS_PRIN].cant_coe)<>0 order by 2")
            .arg(Lite_fch(dateOf(f)), Codn_cbx(comboOf(f, QStringLiteral("Almp_cbx"))),
                 Codn_cbx(comboOf(f, QStringLiteral("Eexp_cbx")))));
    // Opens the panel first because the lines pass through its boxes, and Arti_ace takes from the
    // bar's tag that they are to be appended. The old lines are dropped afterwards.
    Arti_cmd(Act::Nuevo);
    Arti_hoj_comp->setRowCount(0);
    QApplication::processEvents();
    for (; !rs.eof(); rs.moveNext()) {
        Arti_dat[ArtiCol::Type]->setText(rs.text(0));
        Arti_dat[ArtiCol::Code]->setText(rs.text(1));
        // Type and code must be in their boxes before this look-up, which fills name, price, cost
        // and accounts. The quantity comes after it and before Arti_ace, which writes the line and
        // empties the boxes for the next article.
        Arti_ing(ArtiCol::Code);
        Arti_dat[ArtiCol::Quantity]->setText(formatNumber(Valr_mon(rs.field(2)), QString()));
        Arti_ace();
    }
    Acti_vnt(QStringLiteral("F"), QString());
    endStep();
}

void GeneArticles::pasteSheet()
{
    // The tag makes Arti_ace append the lines even though the panel was not opened.
    setBarTag(Arti_bar, Act::Nuevo);
    const QString file =
        seams().openFile(QString(), QString(), QStringLiteral("Libros de Microsoft Excel (*.xls)|*.xls"));
    if (file.isEmpty())
        return;
    workbook::Workbook book;
    QString error;
    if (!loadExchangeBook(file, &book, &error) || !book.sheet(1)) {
        Mens_box(QStringLiteral("No se Puede Leer el Libro de Excel ") + file + QStringLiteral(" !!"), MB::Critical);
        return;
    }
    const workbook::Sheet* sheet = book.sheet(1);
    const auto cell = [sheet](int row, int column) { return sheet->value(row, column).text().trimmed(); };
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Incorporando Información"));
    // The document's lines give way only now, when a file was chosen and its first sheet could be
    // read; a failure before this leaves them as they were.
    Arti_hoj_comp->setRowCount(0);
    QStringList missing;
    // Reading starts at row 1, so a heading there would be taken for a code, and stops at the
    // first row whose first cell is blank. Columns 1, 2 and 3 are code, quantity and price.
    for (int n = 1; n <= 32767 && !cell(n, 1).isEmpty(); ++n) {
        // Codes are kept in upper case, as typing gives them; a sheet may hold them otherwise.
        Arti_dat[ArtiCol::Code]->setText(Norm_txt(cell(n, 1)));
        QApplication::processEvents();
        Arti_ing(ArtiCol::Code);
        // Unknown codes are gathered and told in one message at the end. Arti_ace does not write
        // such a line, because it refuses a blank name.
        if (blank(Arti_dat[ArtiCol::Name]->text()))
            missing << cell(n, 1);
        Arti_dat[ArtiCol::Quantity]->setText(cell(n, 2));
        // Comes after the look-up on purpose of order: the sheet's price replaces the list's, and
        // a blank cell empties it, which reads as 0.
        Arti_dat[ArtiCol::Price]->setText(cell(n, 3));
        Arti_ace();
    }
    if (!missing.isEmpty())
        Mens_box(QStringLiteral("Artículos Inexistentes (") + missing.join(QStringLiteral(", "))
                     + QStringLiteral(") !!"),
                 MB::Critical);
    Acti_vnt(QStringLiteral("F"), QString());
    endStep();
}

void GeneArticles::openWindow(const QString& word)
{
    // The same word can come from the bar or from the panel's button. With the button the article
    // being typed counts; otherwise the grid's current row does.
    const bool fromPanel = !Arti_act->isHidden() && sender() == Arti_acc_Cpnt;
    const int row = Arti_hoj_comp->currentRow();
    const QString type = fromPanel ? Arti_dat[ArtiCol::Type]->text() : cellText(Arti_hoj_comp, row, ArtiCol::Type);
    const QString code = fromPanel ? Arti_dat[ArtiCol::Code]->text() : cellText(Arti_hoj_comp, row, ArtiCol::Code);
    if (word == Act::Ver) {
        Arti_abr(code);
        return;
    }
    const QString className = word == Act::Bibliografia               ? QStringLiteral("FrmCPNT")
                              : word == QStringLiteral("Existencias") ? QStringLiteral("FrmCEXI")
                                                                      : QStringLiteral("FrmESTR");
    Form* window = newFormOrTell(className);
    if (!window)
        return;
    const auto set = [window](const QString& name, const QString& text) {
        if (auto* box = window->findChild<QLineEdit*>(name))
            box->setText(text);
    };
    if (word == Act::Bibliografia) {
        // This window is shown before its boxes are filled, while the other two are filled first
        // and shown last. Keep that order when changing one of the branches.
        Most_frm(window, QStringLiteral("ABG"), QString(), true, QString());
        if (QComboBox* types = window->findChild<QComboBox*>(QStringLiteral("Tart_cbx"))) {
            Sele_cbx(types, type);
            types->setEnabled(false);
        }
        set(QStringLiteral("Arti_trb"), code);
        set(QStringLiteral("Enti_trb"), Ctrl_txt(form(), QStringLiteral("Enti_rgx")));
        if (auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("Movi_tab"))) {
            const int at = tabs->addTab(new QWidget(tabs), QStringLiteral("Entidad"));
            tabs->widget(at)->setObjectName(QStringLiteral("E"));
        }
        return;
    }
    if (QComboBox* types = window->findChild<QComboBox*>(QStringLiteral("Tart_cbx")))
        Sele_cbx(types, type);
    set(QStringLiteral("Arti_trb"), code);
    if (word == QStringLiteral("Existencias")) {
        if (auto* mode = window->findChild<QLabel*>(QStringLiteral("Tcns_fij")))
            mode->setProperty("Tag", QStringLiteral("GEN"));
        // Both ends of the period get the document's date, so the window opens on that single day.
        for (const char* name : {"Fini_trb", "Ffin_trb"})
            if (auto* date = window->findChild<QDateEdit*>(QLatin1String(name)))
                date->setDate(dateOf(form()));
        if (QComboBox* stores = window->findChild<QComboBox*>(QStringLiteral("Alma_cbx")))
            Sele_cbx(stores, Ctrl_txt(form(), QStringLiteral("Almp_cbx")));
        Most_frm(window, QStringLiteral("GBCA"), QString(), true, QString());
        return;
    }
    Most_frm(window, QStringLiteral("IAA"), QString(), true, QStringLiteral("Ver"));
}

// ---- the panel ------------------------------------------------------------------------

void GeneArticles::Arti_acc(bool accept)
{
    // A line's text longer than its box keeps the line in the panel.
    if (accept && !Long_ent(Arti_hoj_comp, EntryControls(Arti_dat.begin(), Arti_dat.end())))
        return;
    Arti_hoj_comp->setEnabled(true);
    // Nothing typed in the panel has reached the grid yet, so dropping the line takes no undoing:
    // the tag is emptied, the panel hidden, and the bar and the boxes released.
    if (!accept) {
        setBarTag(Arti_bar, QString());
        Arti_act->hide();
        lockBar(Arti_bar, false);
        lockLine({});
        return;
    }
    Arti_ace();
    Vaco_vac(form());
    form().Tota_cal(QStringLiteral("N"));
}

// Completes a box the user has left. For the code it looks the article up and fills the rest of
// the line. pasteStock and pasteSheet call it directly, because setting a box's text from code
// does not bring them here.
void GeneArticles::Arti_ing(int index)
{
    FrmGENE& f = form();
    QLineEdit* box = Arti_dat.value(index);
    if (!box)
        return;
    const QString text = box->text();
    // The code branch returns by itself and so also runs for a code with a "+" in it. A code box
    // shut by the line's relation is not looked up again, so the line keeps its article.
    if (index == ArtiCol::Code && box->isEnabled()) {
        const int docType = keyOf(f, QStringLiteral("Tcom_rgx"));
        const int entity = keyOf(f, QStringLiteral("Enti_rgx"));
        // A free-text line has no article to look up. It gets its accounts and tax category by
        // rule and no cost, and the lots are hidden.
        if (Arti_dat[ArtiCol::Type]->text() == FreeTextType) {
            const int article = Arti_dat[ArtiCol::Key]->text().toInt();
            Arti_dat[ArtiCol::Cost]->clear();
            Arti_dat[ArtiCol::Account]->setText(
                Cuen_art(article, keyOf(f, QStringLiteral("Merc_cbx")), docType, QStringLiteral("DIR")));
            Arti_dat[ArtiCol::Centre]->setText(Ctrl_txt(f, QStringLiteral("Ccnt_cbx")));
            Arti_dat[ArtiCol::TaxCategory]->setText(Ctim_art(article, docType));
            Arti_frm_traz->hide();
            return;
        }
        if (flagOf(f, QStringLiteral("Enti_trb_arti")) && !blank(text)) {
            // The typed code is exchanged for the one Arti_ent gives for this entity. An empty
            // answer is told here; the blank code then gives a blank name below, the method
            // returns, and Arti_ace will not take the line.
            box->setText(lines::Arti_ent(text, entity));
            if (box->text().isEmpty())
                Mens_box(QStringLiteral("El Artículo No Corresponde a la Entidad !!"), MB::Critical);
        }
        ArticleLine ask{.type = Arti_dat[ArtiCol::Type]->text(),
                        .code = box->text(),
                        .saleList = keyOf(f, QStringLiteral("List_cbx")),
                        .costList = keyOf(f, QStringLiteral("Lisc_cbx")),
                        .entity = entity,
                        .currency = Ctrl_txt(f, QStringLiteral("Mone_cbx")),
                        .date = dateOf(f),
                        .market = keyOf(f, QStringLiteral("Merc_cbx")),
                        .docType = docType,
                        .warehouse = keyOf(f, QStringLiteral("Almp_cbx")),
                        .stockState = QString::number(keyOf(f, QStringLiteral("Eexp_cbx")))};
        const Recordset answer = Apbf_fnc(ask);
        const QString name = blank(box->text()) ? QString() : Arti_cnt(box, answer);
        Arti_dat[ArtiCol::Name]->setText(name);
        // Without a name the other boxes stay as they were; the name has been emptied above, and
        // that alone stops the line in Arti_ace.
        if (name.isEmpty())
            return;
        const auto column = [&answer](const char* c) { return answer.text(QLatin1String(c)); };
        // An opened line found again at its own article puts back what it holds, whatever its lists
        // say now; another article takes what they say. Its cost takes the quantity box's rule.
        const int opened = openedRow();
        // The match is on the article's key and not on the typed code, so retyping the same
        // article changes nothing in the line, whatever the current prices are.
        const bool own = opened >= 0 && column("arti_rgt") == cellText(Arti_hoj_comp, opened, ArtiCol::Key);
        const auto fill = [&](int i, const QString& proposed) {
            setEntryText(Arti_dat[i], own ? cellText(Arti_hoj_comp, opened, i) : proposed);
        };
        fill(ArtiCol::Type, column("tart_art"));
        fill(ArtiCol::Key, column("arti_rgt"));
        // Left for proposeOnEntry, which writes this number into a blank quantity box when the box
        // is entered, provided it is not zero.
        Arti_dat[ArtiCol::Quantity]->setProperty("Tag", column("omis_tcd"));
        fill(ArtiCol::Price, Form_num(column("prec_lpa"), inicio().Fepr_par));
        fill(ArtiCol::Location, column("ubic_exi"));
        fill(ArtiCol::Bonus, Form_num(column("boni_lpb"), QStringLiteral("##0.00")));
        const QString proposedCost = Form_num(column("cost_lpa"), inicio().Fepr_par);
        // A line that is not an opened one takes the list's cost as it is. For an opened one
        // costOpened also weighs the quantity, so a cost typed by hand can survive.
        if (opened < 0)
            Arti_dat[ArtiCol::Cost]->setText(proposedCost);
        else
            costOpened(opened, [&proposedCost] { return proposedCost; });
        fill(ArtiCol::Account, Cuen_tri(column("cuen_cta"), column("comp_cta"), column("cost_cta")));
        fill(ArtiCol::Centre, column("ccnt_ccn"));
        fill(ArtiCol::MainStore, column("alma_rgt"));
        fill(ArtiCol::TaxCategory, column("ctim_cti"));
        const QDate priceDate = answer.field(QStringLiteral("fech_lpa")).toDate();
        // Price and cost are read from the boxes after they were filled, so for an opened line
        // found again the label tells the line's own figures, not the list's.
        Adic_lbl->setText(Adic_txt(Valr_mon(column("cant_exi")), column("ubic_exi"),
                                   typedNumber(Arti_dat[ArtiCol::Price]->text()).value_or(Decimal()),
                                   typedNumber(Arti_dat[ArtiCol::Cost]->text()).value_or(Decimal()),
                                   priceDate.isValid() ? priceDate.toString(DateShape) : QString(), inicio().Fepr_par));
        Arti_frm_traz->setVisible(answer.field(QStringLiteral("traz_ard")).toInt() != 0);
        return;
    }
    if (text.contains(QLatin1Char('+')))
        return;
    switch (index) {
    case ArtiCol::Type: {
        // A single letter is taken as a short form and exchanged for the type that Tart_alt gives;
        // longer texts stay as typed.
        if (text.size() == 1)
            box->setText(lines::Tart_alt(text));
        const bool freeText = box->text() == FreeTextType;
        Arti_dat[ArtiCol::Name]->setEnabled(freeText);
        // Locked, not disabled: leaving it still completes a free-text line's accounts.
        Arti_dat[ArtiCol::Code]->setReadOnly(freeText);
        break;
    }
    case ArtiCol::Quantity: {
        // Pending follows the quantity unless the header's Dife_trb_arti says the two may differ.
        // It takes the text after the mask, so both boxes show the same number, and stays as it
        // was when the quantity is refused.
        if (maskTyped(box, ArtiCol::Quantity, inicio().Fecn_par) && !flagOf(f, QStringLiteral("Dife_trb_arti")))
            Arti_dat[ArtiCol::Pending]->setText(box->text());
        // A new quantity may call for another cost, but just on an opened line with an article.
        // The list is asked through a callback, so going back to the row's quantity costs no
        // query.
        if (const int opened = openedRow(); opened >= 0 && Arti_dat[ArtiCol::Type]->text() != FreeTextType)
            costOpened(opened, [this] { return listCost(); });
        break;
    }
    case ArtiCol::Price:
        maskTyped(box, ArtiCol::Price, inicio().Fepr_par);
        break;
    case ArtiCol::Date: {
        LineField field(box);
        // "N" lets the date stay blank. Arti_ace asks again when the line is accepted, with "O" if
        // the box is marked as required.
        Vali_fch(field, QStringLiteral("N"));
        break;
    }
    case ArtiCol::Bonus:
        maskTyped(box, ArtiCol::Bonus, QStringLiteral("##0.00"));
        break;
    case ArtiCol::Account:
        if (!blank(text))
            box->setText(lines::Cuen_lin(text));
        break;
    case ArtiCol::Centre:
        if (!blank(text))
            box->setText(lines::Ccnt_cue(text, Arti_dat[ArtiCol::Account]->text()));
        break;
    case ArtiCol::TaxCategory:
        if (!blank(text))
            box->setText(lines::Ctim_cod(text));
        break;
    case ArtiCol::Related:
        if (!blank(text))
            box->setText(
                lines::Comp_rel(Ctrl_txt(f, QStringLiteral("Sucu_fij")), text, keyOf(f, QStringLiteral("Tcom_rgx"))));
        break;
    default:
        break;
    }
}

// Turns the panel into one or more grid rows, at the place the bar's tag names. Everything is read
// from the boxes before the first Arti_ren, because an appended line empties them.
void GeneArticles::Arti_ace()
{
    FrmGENE& f = form();
    const QString action = barAction();
    // Every check runs, so that the date is completed and told even when the line lacks more.
    bool ok = !blank(Arti_dat[ArtiCol::Name]->text());
    // Each check stands before "&& ok" so that it runs even after another has failed; written as
    // "ok && check", a missing name would keep the date and the numbers from being read.
    ok = !blank(Arti_dat[ArtiCol::Type]->text()) && ok;
    QLineEdit* dateBox = Arti_dat[ArtiCol::Date];
    LineField dateField(dateBox);
    const bool dateRequired = !dateBox->isHidden() && dateBox->property("CausesValidation").toBool();
    ok = Vali_fch(dateField, dateRequired ? QStringLiteral("O") : QStringLiteral("N")) && ok;
    // The line takes the numbers as these checks read them, never another reading of the text.
    QHash<int, Decimal> numbers;
    for (const NumberBox& n : NumberBoxes) {
        const std::optional<Decimal> value = lineNumber(Arti_dat[n.index], n.index);
        // A refused number is left out of the table and makes ok false, so the values taken
        // further down were all read.
        if (value)
            numbers.insert(n.index, *value);
        ok = value.has_value() && ok;
    }
    ok = QStringLiteral("Nuevo,Insertar,Abrir,").contains(action) && ok;
    if (!ok)
        return;

    // Holds for an appended line alone: it decides where the related document comes from and
    // whether the panel stays open for the next line.
    const bool newLine = Arti_lug(action) == RowPlace::Append;
    const int row = Arti_hoj_comp->currentRow();
    QString related, relatedItem, voucher, voucherItem;
    bool relatedStock = false;
    if (newLine) {
        related = Arti_dat[ArtiCol::Related]->text();
        if (flagOf(f, QStringLiteral("Rela_trb_obli"))) {
            const auto* list = f.findChild<QTreeWidget*>(QStringLiteral("Rela_lvw"));
            // With the related documents emptied meanwhile the line keeps the field's document.
            if (list && list->topLevelItemCount() > 0)
                related = list->topLevelItem(list->topLevelItemCount() - 1)->text(8);
        }
        if (!Arti_dat[ArtiCol::Type]->isHidden())
            Arti_dat[ArtiCol::Type]->setFocus();
    } else {
        related = Arti_dat[ArtiCol::Related]->text();
        relatedItem = cellText(Arti_hoj_comp, row, ArtiCol::RelatedItem);
        voucher = cellText(Arti_hoj_comp, row, ArtiCol::Voucher);
        voucherItem = cellText(Arti_hoj_comp, row, ArtiCol::VoucherItem);
        // A line tied to a related document may have had its stock moved there. Rela_exi answers
        // that, and a true answer leaves the warehouses of this line blank further down.
        if (!related.isEmpty())
            relatedStock = lines::Rela_exi(Ctrl_txt(f, QStringLiteral("Sucu_fij")), related, relatedItem,
                                           Valr_dbl(Ctrl_txt(f, QStringLiteral("Exis_trb"))).toLongLong(),
                                           keyOf(f, QStringLiteral("Eexp_cbx")), keyOf(f, QStringLiteral("Tcom_rgx")));
        Arti_hoj_comp->setFocus();
    }

    // The three cells of each lot row, which Traz_txt packs into the single text of the Batches
    // cell; openPanel unpacks them with Traz_fil.
    QList<QStringList> batches;
    for (int r = 0; r < Arti_hoj_traz->rowCount(); ++r)
        batches << QStringList{cellText(Arti_hoj_traz, r, 0), cellText(Arti_hoj_traz, r, 1),
                               cellText(Arti_hoj_traz, r, 2)};

    const auto field = [this](int i) { return Arti_dat[i]->text(); };
    const QString type = field(ArtiCol::Type), code = field(ArtiCol::Code);
    const bool quantityShown = Arti_frm[ArtiCol::Quantity] && !Arti_frm[ArtiCol::Quantity]->isHidden();
    const Decimal typed = numbers.value(ArtiCol::Quantity);
    const QString mainStore = Ctrl_txt(f, QStringLiteral("Almp_cbx"));
    const QString secondStore = Ctrl_txt(f, QStringLiteral("Alms_cbx"));
    // The line names warehouses only if it has no voucher and its related document does not
    // account for the stock already.
    const bool storesFree = voucher.isEmpty() && !relatedStock;

    ArticleRow line{.type = type,
                    .code = code,
                    .key = field(ArtiCol::Key),
                    .name = field(ArtiCol::Name),
                    .quantity = typed,
                    .price = numbers.value(ArtiCol::Price),
                    .identifier = field(ArtiCol::Identifier),
                    .notes = field(ArtiCol::Notes),
                    .location = field(ArtiCol::Location),
                    .date = field(ArtiCol::Date),
                    .pending = numbers.value(ArtiCol::Pending),
                    .bonus = numbers.value(ArtiCol::Bonus),
                    .cost = numbers.value(ArtiCol::Cost),
                    .account = field(ArtiCol::Account),
                    .centre = field(ArtiCol::Centre),
                    .taxCategory = field(ArtiCol::TaxCategory),
                    .related = related,
                    .relatedItem = relatedItem,
                    .restrictions = Arti_lug(action) == RowPlace::Over
                                        ? cellText(Arti_hoj_comp, row, ArtiCol::Restrictions)
                                        : QString(),
                    .voucher = voucher,
                    .voucherItem = voucherItem};

    const bool freeText = type == FreeTextType || code.isEmpty();
    // The old row's record is erased before anything is written over it. Otherwise a cost typed by
    // hand could later pass for one the program had brought. An unset row gives no item and is
    // passed over.
    if (QTableWidgetItem* first = Arti_hoj_comp->item(row, 0); first && Arti_lug(action) == RowPlace::Over)
        first->setData(BroughtCost, QVariant());
    QList<lines::Component> parts;
    // Breaks the article into components for the document's date and the typed quantity. An
    // article without components gives an empty list and is written as an ordinary line.
    if (!freeText && flagOf(f, QStringLiteral("Estr_trb_arti")))
        parts = lines::Expl_art(line.key.toInt(), dateOf(f), typed);
    if (!parts.isEmpty()) {
        const int saleList = keyOf(f, QStringLiteral("List_cbx")), costList = keyOf(f, QStringLiteral("Lisc_cbx"));
        const int entity = keyOf(f, QStringLiteral("Enti_rgx")), docType = keyOf(f, QStringLiteral("Tcom_rgx"));
        const QString currency = Ctrl_txt(f, QStringLiteral("Mone_cbx"));
        const QDate date = dateOf(f);
        bool first = true;
        for (const lines::Component& part : parts) {
            // A component starts as a copy of the typed line, so notes, date, accounts and the
            // related document are shared. Article, quantities, price, bonus, cost, warehouses and
            // tax category are then its own; the price typed in the panel is not used.
            ArticleRow c = line;
            const int key = part.key.toInt();
            c.type = part.type;
            c.code = part.code;
            c.key = part.key;
            c.name = part.name;
            c.quantity = part.quantity;
            c.pending = part.quantity;
            c.price = Prec_fnc(key, saleList, entity, currency, date);
            c.bonus = Boni_fnc(key, saleList);
            c.cost = Prec_fnc(key, costList, entity, currency, date);
            c.mainStore = storesFree && part.keepsStock ? mainStore : QString();
            c.secondStore = storesFree && part.keepsStock ? secondStore : QString();
            c.taxCategory = Ctim_art(key, docType);
            // Over an opened or inserted line the first component takes its place and the others
            // follow it: written over one row they would leave only the last.
            QString mode = barAction();
            if (!first && Arti_lug(mode) != RowPlace::Append) {
                // Arti_ren left the last written row current. Opening row 2 of rows 0 to 4 with
                // parts A, B and C writes A over row 2, then inserts B at 3 and C at 4. If row 4
                // had been opened, there is no row 5 to insert before, so B is appended.
                const int next = Arti_hoj_comp->currentRow() + 1;
                if (next < Arti_hoj_comp->rowCount()) {
                    Arti_hoj_comp->setCurrentCell(next, 0);
                    mode = Act::Insertar;
                } else {
                    mode = Act::Nuevo;
                }
            }
            first = false;
            Arti_ren(Arti_hoj_comp, mode, c);
        }
    } else if (!freeText) {
        line.quantity = Cant_pla(typed, quantityShown);
        // The MainStore box is filled from the article's look-up; when it is blank the line gets
        // no warehouse, even if the header has one chosen.
        const bool moves = storesFree && !field(ArtiCol::MainStore).isEmpty();
        line.mainStore = moves ? mainStore : QString();
        line.secondStore = moves ? secondStore : QString();
        line.batches = Traz_txt(batches);
        Arti_ren(Arti_hoj_comp, action, line);
        // The row keeps the cost the program gave the line while the box still held it.
        if (QTableWidgetItem* first = Arti_hoj_comp->item(Arti_hoj_comp->currentRow(), 0);
            first && Arti_lug(action) == RowPlace::Over && listCost_ && field(ArtiCol::Cost) == *listCost_)
            first->setData(BroughtCost, *listCost_);
    } else {
        // A free-text line carries no cost, warehouses or lots, whatever the boxes hold.
        line.quantity = Cant_esc(typed, quantityShown);
        line.cost = Decimal();
        Arti_ren(Arti_hoj_comp, action, line);
    }

    // After an appended line the panel stays open for the next one and the bar stays locked. An
    // opened or inserted line closes it, and so do lines from a sheet, whose panel was hidden to
    // begin with.
    const bool keepOpen = !Arti_act->isHidden() && newLine;
    Arti_act->setVisible(keepOpen);
    lockBar(Arti_bar, keepOpen);
    if (!keepOpen)
        lockLine({});
}

// The proposals are kept in the boxes' Tag: for the type any text, for the quantity a number other
// than zero. With a Tag of "1" a blank quantity becomes 1 and the focus goes on; a box already
// filled is just selected.
void GeneArticles::proposeOnEntry(int index)
{
    QLineEdit* box = Arti_dat[index];
    const QString tag = box->property("Tag").toString();
    const bool proposes =
        (index == ArtiCol::Type && !tag.isEmpty()) || (index == ArtiCol::Quantity && !Valr_dbl(tag).isZero());
    if (proposes && blank(box->text())) {
        box->setText(tag);
        // Disabled and enabled again: the focus passes on to the next field.
        box->setEnabled(false);
        box->setEnabled(true);
        return;
    }
    box->selectAll();
}

void GeneArticles::search(int index, int keyCode)
{
    QLineEdit* box = Arti_dat[index];
    const FrmGENE& f = form();
    if (index == ArtiCol::Type) {
        Busq_tec(keyCode, QStringLiteral("TART"), box, QString());
    } else if (index == ArtiCol::Code) {
        const QString type = Arti_dat[ArtiCol::Type]->text();
        const QString menu = type == QStringLiteral("REP")   ? QStringLiteral("XBB")
                             : type == QStringLiteral("UNI") ? QStringLiteral("XBC")
                             : type == QStringLiteral("TEX") ? QStringLiteral("XBE")
                                                             : QStringLiteral("XBA");
        // The filter is built of pieces at set widths, so cutting and padding are part of it. Type
        // "PRO", state "1", warehouse "12" and list "3" give "PRO112  3   ". Other types send the
        // type alone.
        const QString filter =
            QStringLiteral("PRO,REP,   ,").contains(type)
                ? type.leftJustified(3, QLatin1Char(' '), true) + Ctrl_txt(f, QStringLiteral("Eexp_cbx"))
                      + Ctrl_txt(f, QStringLiteral("Almp_cbx")).leftJustified(4, QLatin1Char(' '), true)
                      + Ctrl_txt(f, QStringLiteral("List_cbx")).leftJustified(4, QLatin1Char(' '), true)
                : type;
        Tecl_mas(box, keyCode, 0, menu, QStringLiteral("ARTI"), filter);
    } else if (index == ArtiCol::Account) {
        Tecl_mas(box, keyCode, 0, QStringLiteral("FCA"), QStringLiteral("CUEN"), QString());
    } else if (index == ArtiCol::Centre) {
        // The centres offered depend on the account in the panel, so the account should be filled
        // first.
        Tecl_mas(box, keyCode, 0, QStringLiteral("FCC"), QStringLiteral("CCNT"),
                 Arti_dat[ArtiCol::Account]->text().left(10));
    } else if (index == ArtiCol::TaxCategory) {
        Tecl_mas(box, keyCode, 0, QStringLiteral("NCE"), QString(),
                 QStringLiteral("select ctim_cti, nomb_cti, obse_cti from [CATEIMPO_PRIN] where "
                                "[CATEIMPO_PRIN].tcti_cti='A' and ([CATEIMPO_PRIN].ctim_cti like #tecl# or "
                                "[CATEIMPO_PRIN].nomb_cti like #tecl#) and [CATEIMPO_PRIN].anul is Null order by "
                                "nomb_cti limit 1000"));
    }
}

// ---- header reactions -----------------------------------------------------------------

void GeneArticles::List_cam()
{
    Relo_cur(true);
    const FrmGENE& f = form();
    const int list = keyOf(f, QStringLiteral("List_cbx"));
    if (list != 0) {
        const int entity = keyOf(f, QStringLiteral("Enti_rgx"));
        const QString currency = Ctrl_txt(f, QStringLiteral("Mone_cbx"));
        const QDate date = dateOf(f);
        for (int r = 0; r < Arti_hoj_comp->rowCount(); ++r) {
            const int article = cellText(Arti_hoj_comp, r, ArtiCol::Key).toInt();
            const Decimal price = Prec_fnc(article, list, entity, currency, date);
            // An article without a price in the list keeps both its price and its bonus: a line at
            // 12.50 stays at 12.50 and does not fall to 0.
            if (price.isZero())
                continue;
            setCell(Arti_hoj_comp, r, ArtiCol::Price, formatNumber(price, inicio().Fepr_par));
            setCell(Arti_hoj_comp, r, ArtiCol::Bonus, formatNumber(Boni_fnc(article, list), QStringLiteral("##0.00")));
        }
        form().Tota_cal(QStringLiteral("N"));
    }
    // Pairs with the call at the top. A return added between the two would leave it unpaired,
    // which is why the empty list is handled by a block and not by returning.
    Relo_cur(false);
}

void GeneArticles::Almp_cam() { storeReaction(true); }

void GeneArticles::Alms_cam() { storeReaction(false); }

// Writes the chosen warehouse into the lines, main or second. An empty choice returns before
// Relo_cur and leaves the lines untouched.
void GeneArticles::storeReaction(bool main)
{
    const FrmGENE& f = form();
    const QString store = Ctrl_txt(f, main ? QStringLiteral("Almp_cbx") : QStringLiteral("Alms_cbx"));
    if (store.isEmpty())
        return;
    Relo_cur(true);
    const QString branch = Ctrl_txt(f, QStringLiteral("Sucu_fij"));
    const int direction = lines::Exis_tcx(keyOf(f, QStringLiteral("Tcom_rgx")));
    const int column = main ? ArtiCol::MainStore : ArtiCol::SecondStore;
    for (int r = 0; r < Arti_hoj_comp->rowCount(); ++r) {
        QString result;
        // The warehouse is given when the document type moves stock, the article's type keeps it,
        // and Rela_mov does not find the related item moved. In the other cases the cell is
        // blanked, so a warehouse written earlier does not stay behind.
        if (direction != 0 && lines::Exis_tar(cellText(Arti_hoj_comp, r, ArtiCol::Type)) != 0)
            result = lines::Rela_mov(branch, cellText(Arti_hoj_comp, r, ArtiCol::Related),
                                     cellText(Arti_hoj_comp, r, ArtiCol::RelatedItem))
                         ? QString()
                         : store;
        setCell(Arti_hoj_comp, r, column, result);
    }
    Relo_cur(false);
}

// Runs when the user leaves the market combo of a document that posts to accounting. The account
// of the total is set even without a market; the lines need one.
void GeneArticles::Merc_cam()
{
    const FrmGENE& f = form();
    const int docType = keyOf(f, QStringLiteral("Tcom_rgx"));
    const int market = keyOf(f, QStringLiteral("Merc_cbx"));
    if (auto* account = f.findChild<QLineEdit*>(QStringLiteral("Cuen_trb_tota")))
        account->setText(Cuen_ccte(posts(f), docType, Ctrl_txt(f, QStringLiteral("Tent_trb")),
                                   Ctrl_txt(f, QStringLiteral("Enti_trb")), market));
    if (market == 0)
        return;
    for (int r = 0; r < Arti_hoj_comp->rowCount(); ++r)
        if (!typedNumber(cellText(Arti_hoj_comp, r, ArtiCol::Quantity)).value_or(Decimal()).isZero())
            setCell(Arti_hoj_comp, r, ArtiCol::Account,
                    Cuen_art(cellText(Arti_hoj_comp, r, ArtiCol::Key).toInt(), market, docType, QStringLiteral("DIR")));
}

// ---- events ---------------------------------------------------------------------------

bool GeneArticles::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (watched == Arti_hoj_comp && t == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent*>(e));
    if (watched == Arti_hoj_comp->viewport() && t == QEvent::MouseButtonDblClick) {
        if (Arti_hoj_comp->rowCount() > 0)
            Arti_cmd(Act::Ver);
        // The double click is taken even over an empty grid, so the table does nothing of its own
        // with it.
        return true;
    }
    if (watched == Arti_hoj_traz && t == QEvent::KeyPress)
        return traceKey(static_cast<QKeyEvent*>(e));
    if (watched == Arti_acc_ok && t == QEvent::FocusIn) {
        if (Arti_acc_ok->property("Tag").toString() == QStringLiteral("1"))
            Arti_acc_ok->click();
        return false;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(watched); tabs && t == QEvent::KeyPress)
        return routeKey(static_cast<QKeyEvent*>(e));
    // The market combo belongs to the form, not to this section, so it is known by its name.
    // Leaving it is what counts here, not choosing a value.
    if (watched->objectName() == QStringLiteral("Merc_cbx") && t == QEvent::FocusOut && leftByUser(e)) {
        if (posts(form()))
            Merc_cam();
        return false;
    }
    const auto* box = qobject_cast<QLineEdit*>(watched);
    const int index = box ? int(Arti_dat.indexOf(const_cast<QLineEdit*>(box))) : -1;
    if (index >= 0) {
        if (t == QEvent::FocusIn)
            proposeOnEntry(index);
        else if (t == QEvent::FocusOut && leftByUser(e))
            Arti_ing(index);
        else if (t == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)
                Arti_act->move(Arti_act->x(), Arti_act->y() + twipsToPx(k->key() == Qt::Key_Up ? -105 : 105));
            // The search runs on the key's release, when the typed character is already in the
            // box.
            const int code = searchKeyCode(k);
            if (code != 0)
                search(index, code);
        }
        return false;
    }
    // Starts at 1 to pass over the hidden holder at place 0.
    for (int i = 1; i < Cart_cbx.size(); ++i)
        if (watched == Cart_cbx[i]) {
            if (t == QEvent::FocusIn)
                Cart_cbx[i]->raise();
            else if (t == QEvent::FocusOut && leftByUser(e))
                Cart_red(i);
            else if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
                // Disabling the combo takes the focus from it and enabling it leaves it ready for
                // use; the Return key itself goes no further.
                Cart_cbx[i]->setEnabled(false);
                Cart_cbx[i]->setEnabled(true);
                return true;
            }
            return false;
        }
    return DocumentSection::eventFilter(watched, e);
}

// Also called by routeKey when the tab bar has the focus on the lines' page. True means the key
// was used; false leaves it to the widget.
bool GeneArticles::gridKey(QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Insert:
        Arti_cmd(Act::Nuevo);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Qt reports the keypad's Enter as Key_Enter with the keypad modifier. That key is left
        // alone, while the main Return opens the line.
        if (k->key() == Qt::Key_Enter && (k->modifiers() & Qt::KeypadModifier))
            return false;
        Arti_cmd(Act::Abrir);
        return true;
    case Qt::Key_Delete:
        Arti_cmd(Act::Eliminar);
        return true;
    case Qt::Key_Plus:
        if (k->modifiers() & Qt::KeypadModifier) {
            // The related report chosen runs as a double click on its list does.
            if (auto* reports = form().findChild<QTreeWidget*>(QStringLiteral("Info_lvw")))
                if (QTreeWidgetItem* item = reports->currentItem())
                    emit reports->itemDoubleClicked(item, 0);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The lots table has no editing of its own, so typing is built up here character by character.
// Column 0 is closed to the user.
bool GeneArticles::traceKey(QKeyEvent* k)
{
    const int row = Arti_hoj_traz->currentRow(), column = Arti_hoj_traz->currentColumn();
    if (Arti_hoj_traz->rowCount() < 1 || row < 0 || column < 1)
        return false;
    const QString cell = cellText(Arti_hoj_traz, row, column);
    if (k->key() == Qt::Key_Backspace) {
        if (!cell.isEmpty())
            setCell(Arti_hoj_traz, row, column, cell.left(cell.size() - 1));
        // Backspace is used up even on an empty cell, so it does not reach the table.
        return true;
    }
    if (k->key() == Qt::Key_Delete) {
        setCell(Arti_hoj_traz, row, column, QString());
        return true;
    }
    const QString typed = Mayu_tec(k->text());
    if (typed.size() == 1 && typeable(typed[0]) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The lot's code takes no more than its column holds.
        if (column != 1 || cell.size() < Long_col(QStringLiteral("TRAZABIL_PRIN"), QStringLiteral("traz_trz")))
            setCell(Arti_hoj_traz, row, column, cell + typed);
        return true;
    }
    return false;
}

// Passes a key pressed on the tab bar to the list of the page in front. On the lines' page it acts
// as if pressed in the grid, or goes to the related documents with Ctrl held.
bool GeneArticles::routeKey(QKeyEvent* k)
{
    const auto* detalle = form().findChild<QTabWidget*>(QStringLiteral("Detalle"));
    if (!detalle || !detalle->hasFocus())
        return false;
    const auto visible = [this](const char* name) {
        const QWidget* w = form().findChild<QWidget*>(QLatin1String(name));
        return w && !w->isHidden();
    };
    QWidget* target = nullptr;
    switch (detalle->currentIndex()) {
    case 0:
        if (k->modifiers() & Qt::ControlModifier)
            target = form().findChild<QWidget*>(QStringLiteral("Rela_lvw"));
        else
            return gridKey(k);
        break;
    case 1:
        if (visible("Valo_frm_comp"))
            target = form().findChild<QWidget*>(QStringLiteral("Valo_lvw"));
        else if (visible("Apli_frm_comp"))
            target = form().findChild<QWidget*>(QStringLiteral("Apli_lvw"));
        break;
    case 2:
        if (visible("Deva_frm"))
            target = form().findChild<QWidget*>(QStringLiteral("Vaco_lvw"));
        break;
    default:
        break;
    }
    // A page without a visible list gives the key back to the tab bar.
    if (!target)
        return false;
    // sendEvent does not take ownership, so the copy can live on the stack. The original ends
    // here, whether or not the target used the copy.
    QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text());
    QApplication::sendEvent(target, &copy);
    return true;
}

// ---- the stock panel ------------------------------------------------------------------

void GeneArticles::Exis_mue()
{
    Egen_lvw->clear();
    Tgen_lvw->clear();
    const FrmGENE& f = form();
    const QString quantityMask = inicio().Fecn_par;
    if (QStringLiteral("Nuevo,Abrir,").contains(f.action())) {
        const Recordset rules =
            Abre_rst(QStringLiteral("select exis_tcx, eexi_rgt_prin, eexi_rgt_secu from [TIPOCOMP_EXIS] where "
                                    "[TIPOCOMP_EXIS].tcom_rgt=")
                     + Lite_rgt(keyOf(f, QStringLiteral("Tcom_rgx"))));
        const int influence = rules.eof() ? 0 : rules.field(0).toInt();
        // A document type that does not move stock leaves both lists empty; they were cleared
        // first, so no earlier figures remain.
        if (influence == 0)
            return;
        // The "0" keeps the list from being empty, since "in ()" is not valid SQL, when no line
        // has a main warehouse.
        QStringList keys{QStringLiteral("0")};
        for (int r = 0; r < Arti_hoj_comp->rowCount(); ++r)
            if (!cellText(Arti_hoj_comp, r, ArtiCol::MainStore).isEmpty())
                keys << QString::number(cellText(Arti_hoj_comp, r, ArtiCol::Key).toInt());
        // The outer join keeps an article that has no stock record in the warehouse, so its
        // movement still has a row to go to. The warehouse is selected as a column, so the rows of
        // the two warehouses can be told apart after the union.
        const auto stock = [&keys](const QString& store, const QString& state) {
            return QStringLiteral(
                       "select ARTICULO_VIEW.tart_tar, ARTICULO_VIEW.arti_art, ARTICULO_VIEW.nomb_art, %1 as "
                       "alma_exi, [EXISTENC_PRIN].cant_exi from ARTICULO_VIEW left outer join [EXISTENC_PRIN] "
                       "on [EXISTENC_PRIN].arti_rgt=ARTICULO_VIEW.arti_rgx and [EXISTENC_PRIN].alma_rgt=%1 and "
                       "[EXISTENC_PRIN].eexi_rgt=%2 where ARTICULO_VIEW.arti_rgx in (%3) and "
                       "ARTICULO_VIEW.exis_tar=1")
                .arg(store, state, keys.join(QLatin1Char(',')));
        };
        QString sql = stock(Codn_cbx(comboOf(f, QStringLiteral("Almp_cbx"))), Lite_rgt(rules.field(1)));
        if (!Ctrl_txt(f, QStringLiteral("Alms_cbx")).isEmpty())
            sql += QStringLiteral(" union all ")
                   + stock(Codn_cbx(comboOf(f, QStringLiteral("Alms_cbx"))), Lite_rgt(rules.field(2)));
        for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
            Agre_lvw(Egen_lvw, {rs.text(0), rs.text(1), QString(), rs.text(2), QVariant::fromValue(Decimal()),
                                rs.text(3), rs.field(4)});
        for (int r = 0; r < Arti_hoj_comp->rowCount(); ++r) {
            // The influence gives the direction. With -1 and a quantity of 3, moved is -3: the
            // main warehouse's row goes down by 3 and the second's up by 3. Lines of the same
            // article add up in the same row.
            const Decimal moved =
                Decimal(influence) * typedNumber(cellText(Arti_hoj_comp, r, ArtiCol::Quantity)).value_or(Decimal());
            for (int i = 0; i < Egen_lvw->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = Egen_lvw->topLevelItem(i);
                // Rows and lines are matched by article code first, then by warehouse. The main
                // one is tested first, so a line with the same warehouse in both places counts
                // once, as main.
                if (item->text(1) != cellText(Arti_hoj_comp, r, ArtiCol::Code))
                    continue;
                Decimal shown = Decimal::fromVariant(cellValue(item, 4));
                if (item->text(5) == cellText(Arti_hoj_comp, r, ArtiCol::MainStore))
                    shown += moved;
                else if (item->text(5) == cellText(Arti_hoj_comp, r, ArtiCol::SecondStore))
                    shown -= moved;
                else
                    continue;
                setCell(item, 4, QVariant::fromValue(shown), quantityMask);
                // A net movement of zero is shown as blank.
                if (shown.isZero())
                    item->setText(4, QString());
            }
        }
        return;
    }
    const QString document = Lite_rgt(keyOf(f, QStringLiteral("Comp_rgx")));
    for (Recordset rs =
             Abre_rst(QStringLiteral(
                          "select ARTICULO_VIEW.tart_tar, ARTICULO_VIEW.arti_art, ARTICULO_VIEW.nomb_art, "
                          "[COMPEXIS_PRIN].cant_coe, [ALMACENE_PRIN].alma_alm from [COMPEXIS_PRIN] inner join "
                          "ARTICULO_VIEW on ARTICULO_VIEW.arti_rgx=[COMPEXIS_PRIN].arti_rgt left join [ALMACENE_PRIN] "
                          "on [ALMACENE_PRIN].alma_rgt=[COMPEXIS_PRIN].alma_rgt where [COMPEXIS_PRIN].comp_rgt=")
                      + document + QStringLiteral(" order by [COMPEXIS_PRIN].item_coe"));
         !rs.eof(); rs.moveNext())
        Agre_lvw(Egen_lvw, {rs.text(0), rs.text(1), QString(), rs.text(2), rs.field(3), rs.text(4)});
    for (Recordset rs =
             Abre_rst(QStringLiteral(
                          "select ARTICULO_VIEW.tart_tar, ARTICULO_VIEW.arti_art, ARTICULO_VIEW.nomb_art, "
                          "[COMPTRAZ_PRIN].cant_coo, [ALMACENE_PRIN].alma_alm, [TRAZABIL_PRIN].traz_trz from "
                          "[COMPTRAZ_PRIN] inner join ARTICULO_VIEW on ARTICULO_VIEW.arti_rgx=[COMPTRAZ_PRIN].arti_rgt "
                          "left join [ALMACENE_PRIN] on [ALMACENE_PRIN].alma_rgt=[COMPTRAZ_PRIN].alma_rgt left join "
                          "[TRAZABIL_PRIN] on [TRAZABIL_PRIN].traz_rgt=[COMPTRAZ_PRIN].traz_rgt where "
                          "[COMPTRAZ_PRIN].comp_rgt=")
                      + document + QStringLiteral(" order by [COMPTRAZ_PRIN].item_coo"));
         !rs.eof(); rs.moveNext())
        Agre_lvw(Tgen_lvw, {rs.text(0), rs.text(1), QString(), rs.text(2), rs.field(3), rs.text(4), rs.text(5)});
}

// ---- the structured entry -------------------------------------------------------------

namespace {

QString optionKey(const QComboBox* combo)
{
    // A combo left blank gives "Null". In SQL a comparison with Null is not true for a row, so a
    // blank combo adds no match to the conditions built in Cart_red and Cart_bus.
    const QString code = Codi_cbx(combo).text();
    return code.isEmpty() ? QStringLiteral("Null") : Lite_rgt(code);
}

} // namespace

void GeneArticles::Cart_abr()
{
    // The button is hidden while the entry is open. A second run without Cart_cer would add the
    // same combos again.
    Arti_acc_estr->hide();
    if (auto* vouchers = form().findChild<QWidget*>(QStringLiteral("VouR_frm")))
        vouchers->hide();
    Cart_frm->show();
    auto* layout = qobject_cast<QVBoxLayout*>(Cart_frm->layout());
    for (Recordset rs = Abre_rst(QStringLiteral("select [CODIARTI_PRIN].cart_rgt, [CODIARTI_PRIN].nomb_cda from "
                                                "[CODIARTI_PRIN] where [CODIARTI_PRIN].anul is Null order by "
                                                "[CODIARTI_PRIN].oexh_cda"));
         !rs.eof(); rs.moveNext()) {
        auto* combo = new QComboBox(Cart_frm);
        // The size before the combo is added is its number: the holder at place 0 makes the first
        // one 1. Cart_red counts on this numbering.
        combo->setObjectName(QStringLiteral("Cart_cbx(%1)").arg(Cart_cbx.size()));
        combo->setToolTip(rs.text(1));
        layout->insertWidget(int(Cart_cbx.size()), combo);
        Llse_cbx(combo,
                 QStringLiteral("select caro_rgt,nomb_cdo from [CODIARTI_OPCI] where [CODIARTI_OPCI].cart_rgt=")
                     + Lite_rgt(rs.field(0))
                     + QStringLiteral(" and [CODIARTI_OPCI].anul is Null order by [CODIARTI_OPCI].oexh_cdo, "
                                      "[CODIARTI_OPCI].nomb_cdo"),
                 QString());
        combo->installEventFilter(this);
        Cart_cbx << combo;
    }
    // After the type field come the combos, the search button, then the rest of the panel.
    QList<QWidget*> order{Arti_dat[ArtiCol::Type]};
    for (int i = 1; i < Cart_cbx.size(); ++i)
        order << Cart_cbx[i];
    order << Cart_acc_ok;
    for (int i = ArtiCol::Code; i < Arti_dat.size(); ++i)
        order << Arti_dat[i];
    Tabi_ord(order);
}

// Narrows the next combo to the options of articles that carry the choices made so far. After
// combo 2 with options 11 and 25, an article's rows matching either are counted, and a count of 2
// means it has both. The last combo has nothing to narrow.
void GeneArticles::Cart_red(int index)
{
    if (index >= 5 || index + 1 >= Cart_cbx.size() || Codi_cbx(Cart_cbx[index]).text().isEmpty())
        return;
    QString condition = QStringLiteral("[ARTICULO_CODI].caro_rgt is null ");
    for (int j = 1; j <= index; ++j)
        condition += QStringLiteral("or [ARTICULO_CODI].caro_rgt=") + optionKey(Cart_cbx[j]) + QLatin1Char(' ');
    QComboBox* next = Cart_cbx[index + 1];
    Llse_cbx(
        next,
        QStringLiteral("select distinct [CODIARTI_OPCI].caro_rgt,[CODIARTI_OPCI].nomb_cdo, [CODIARTI_OPCI].oexh_cdo "
                       "from [ARTICULO_CODI] inner join [CODIARTI_OPCI] on "
                       "[CODIARTI_OPCI].caro_rgt=[ARTICULO_CODI].caro_rgt where [ARTICULO_CODI].cart_rgt=")
            + Lite_rgt(index + 1)
            + QStringLiteral(" and [ARTICULO_CODI].arti_rgt in (select [ARTICULO_CODI].arti_rgt from [ARTICULO_CODI] "
                             "where ")
            + condition + QStringLiteral("group by [ARTICULO_CODI].arti_rgt having count([ARTICULO_CODI].arti_rgt)=")
            + Lite_num(index)
            + QStringLiteral(") and [CODIARTI_OPCI].anul is Null order by [CODIARTI_OPCI].oexh_cdo, "
                             "[CODIARTI_OPCI].nomb_cdo"),
        Codi_cbx(next).text());
}

void GeneArticles::Cart_bus()
{
    // The code found goes into the line panel, so there must be one open to take it.
    if (Arti_act->isHidden())
        return;
    Cart_acc_ok->setEnabled(false);
    Arti_dat[ArtiCol::Code]->clear();
    Arti_dat[ArtiCol::Name]->clear();
    // Rows without an option count as matches too, beside those with a chosen option; the article
    // found is one with five matching rows in all.
    QString condition = QStringLiteral("[ARTICULO_CODI].caro_rgt is null");
    for (int j = 1; j < Cart_cbx.size(); ++j)
        condition += QStringLiteral(" or [ARTICULO_CODI].caro_rgt=") + optionKey(Cart_cbx[j]);
    // Sets the code and no more: name and prices come when the user leaves the code box and
    // Arti_ing looks the article up.
    Arti_dat[ArtiCol::Code]->setText(Rspt_sql(
        QStringLiteral("select [ARTICULO_PRIN].arti_art from [ARTICULO_PRIN] inner join [ARTICULO_CODI] on "
                       "[ARTICULO_CODI].arti_rgt=[ARTICULO_PRIN].arti_rgt where ")
        + condition
        + QStringLiteral(" group by [ARTICULO_PRIN].arti_art having count([ARTICULO_PRIN].arti_art)=5 order by 1")));
    Cart_acc_ok->setEnabled(true);
}

void GeneArticles::Cart_cer()
{
    Arti_acc_estr->show();
    Cart_frm->hide();
    if (auto* vouchers = form().findChild<QWidget*>(QStringLiteral("VouR_frm")))
        vouchers->show();
    // The combos are deleted and made afresh by the next Cart_abr; the holder at place 0 stays, so
    // the numbering starts at 1 again.
    while (Cart_cbx.size() > 1)
        delete Cart_cbx.takeLast();
}

} // namespace velmor
