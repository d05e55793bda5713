/*
 * Lists the billable liquidations of a period and coverage and turns the chosen rows into the
 * lines of a new sales document. Fact_arm fills the list, and the list rows then serve as the
 * data: Anal_cmd and Fact_uno read the key, coverage and amount back from the cells. Both build
 * article rows with lineOf and end in Fact_abr, which opens the document form, hangs the
 * liquidation keys on it and presets its customer. The lines go to a PendingLines object, which
 * writes them when the article grid is enabled.
 */
#include "liquidation/FrmFACT.h"

#include "core/params.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/genearticles.h"
#include "documents/docform/logic/documentposting.h"
#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/formwait.h"
#include "framework/listviews.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "liquidation/logic/invoicing.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

const QString Columns = QStringLiteral("    |<Liquidación|<Fecha           ||<Paciente                              "
                                       "||<Cobertura     |<Plan       |>Importe      ");
// Positions in Columns counted from 0, where the untitled first column holds the liquidation's
// key. Columns 3 and 5 are the untitled codes ahead of the patient's and the coverage's names, so
// a heading added before them shifts these values.
enum Col { Number = 1, Patient = 3, Coverage = 5, Amount = 8 };
const QString MixedCoverages =
    QStringLiteral("Las Liquidaciones Seleccionadas Corresponden a Distintas Coberturas Médicas, "
                   "Facture cada Cobertura por Separado !!");

// A priced line becomes quantity 1 at the whole amount: 1500.00 gives 1 x 1500.00. An unpriced one
// keeps a zero quantity and price and no tax category, and that zero is what PendingLines::write
// tests to leave it without an account.
ArticleRow lineOf(const liq::InvoiceLine& l, const Decimal& amount)
{
    ArticleRow row;
    row.type = QStringLiteral("ESC");
    row.name = l.name;
    row.quantity = l.priced ? Decimal(1) : Decimal();
    row.price = l.priced ? amount : Decimal();
    row.taxCategory = l.priced ? QStringLiteral("0003") : QString();
    return row;
}

// The invoice's lines, written once the document form opens its article grid (when its document
// type is chosen), then its totals recomputed; the document form's own entry is never waited for.
class PendingLines final : public QObject {
public:
    // Must be created with new, as write ends in deleteLater. The grid is the parent, so lines
    // still waiting disappear with the grid if the form is closed before a document type is
    // chosen.
    PendingLines(FrmGENE* form, QTableWidget* grid, QList<ArticleRow> rows)
        : QObject(grid), form_(form), grid_(grid), rows_(std::move(rows))
    {
        if (grid->isEnabled())
            write();
        else
            grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The filter comes off before writing, so a grid disabled and enabled again later does not
        // receive the lines a second time.
        if (watched == grid_ && e->type() == QEvent::EnabledChange && grid_->isEnabled()) {
            grid_->removeEventFilter(this);
            write();
        }
        return false;
    }

private:
    void write()
    {
        // A free-text line posts where the document's market sends its sales, as every line
        // without article does; the market chosen later sets it again.
        const auto key = [](const QString& text) { return int(Valr_dbl(QVariant(text)).toLongLong()); };
        const int market = form_ ? key(Codi_cbx(form_->findChild<QComboBox*>(QStringLiteral("Merc_cbx"))).text()) : 0;
        const int type = form_ ? key(Ctrl_txt(*form_, QStringLiteral("Tcom_rgx"))) : 0;
        const QString account = Cuen_art(0, market, type, QStringLiteral("DIR"));
        for (ArticleRow row : rows_) {
            // Text lines have a zero quantity and post nothing, so they get no account. The loop
            // works on copies, leaving rows_ as it was handed over.
            if (!row.quantity.isZero())
                row.account = account;
            Arti_ren(grid_, Act::Nuevo, row);
        }
        // Totals are computed once, after the last line is in the grid.
        if (form_)
            form_->Tota_cal(QStringLiteral("N"));
        // Deferred because write may be running inside this object's own eventFilter.
        deleteLater();
    }
    QPointer<FrmGENE> form_;
    QTableWidget* grid_;
    QList<ArticleRow> rows_;
};

} // namespace

FrmFACT::FrmFACT() : Form(QStringLiteral("FrmFACT"), QStringLiteral("FACTURACIÓN DE LIQUIDACIONES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"));
    layOut(Parametros, Lay::Row);
    QGroupBox* peri = Fram_add(Parametros, QStringLiteral("Peri_frm"), QStringLiteral("Período"), Lay::Rows);
    const Period p = Peri_add(this, peri);
    Fini_trb = p.from;
    Ffin_trb = p.to;
    QGroupBox* obra = Fram_add(Parametros, QStringLiteral("Obra_frm"), QStringLiteral("Cobertura Médica"), Lay::Row);
    Obra_cbx = Ctrl_new<QComboBox>(obra, QStringLiteral("Obra_cbx"));
    Datos()->setTitle(QStringLiteral("Detalle"));
    layOut(Datos(), Lay::Stack);
    Anal_bar = Tool_new(Datos(), QStringLiteral("Anal_bar"),
                        {Act::Actualizar, Act::Sep, Act::Exportar, Act::Sep, Act::VistaPreliminar, Act::Imprimir,
                         Act::Guardar, Act::Publicar, Act::Enviar},
                        [this](const QString& word) { Anal_cmd(word); });
    // The action keeps the word Act::Exportar, which Anal_cmd tests for billing; just its tooltip
    // tells the user that here it invoices.
    if (QAction* exportar = Anal_bar->findChild<QAction*>(QString(Act::Exportar)))
        exportar->setToolTip(QStringLiteral("Facturar"));
    Anal_lvw = Ctrl_new<QTreeWidget>(Datos(), QStringLiteral("Anal_lvw"));
    Cols_lvw(Anal_lvw, Columns);
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->installEventFilter(this);
    growFrame(Datos());
    Datos()->setEnabled(true);

    const QDate today = seams().now().date();
    Fini_trb->setDate(today);
    Ffin_trb->setDate(today);
    Peri_ord(Fini_trb, Ffin_trb);
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QStringLiteral("<TODAS>"), true);
    Obra_cbx->setCurrentIndex(0);
    // Rows fetched for the former coverage are dropped at once, so they cannot be billed under the
    // new choice; the list stays empty until it is fetched again.
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Anal_lvw->clear(); });
    // Header sections count from 0 while the sort is given a position from 1: a click on the
    // number column, section 1, passes 2.
    connect(Anal_lvw->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { Orde_lvw(Anal_lvw, section + 1); });
    Dblc_lvw(Anal_lvw, [this] { Fact_uno(); });
    Tabi_ord({Anal_lvw});
    resize(twipsToPx(9600), twipsToPx(6000));
}

// The disabled state of the parameters frame is the running flag, and eventFilter relies on it to
// ignore the key that would start a second query.
bool FrmFACT::running() const { return !Parametros->isEnabled(); }

bool FrmFACT::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running())
        Fact_arm();
    return Form::eventFilter(watched, e);
}

void FrmFACT::Fact_arm()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        Anal_lvw->clear();
        // A query without a result is treated as an empty one, so the list is simply left without
        // rows.
        const auto rows = liq::Fact_arm(Fini_trb->date(), Ffin_trb->date(), Codn_cbx(Obra_cbx).toInt())
                              .value_or(QList<liq::Billable>());
        for (const liq::Billable& b : rows) {
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, {b.key, b.number, b.date.toString(QStringLiteral("dd/MM/yyyy")),
                                                        b.patient ? QString::number(b.patient) : QString(),
                                                        b.patient ? b.patientName : QStringLiteral("AMBULATORIO"),
                                                        b.coverage, b.coverageName, b.plan});
            // The Decimal is stored beside the formatted text, so a zero amount can show as a
            // blank cell and still carry its value.
            item->setData(Amount, CellRole::Value, QVariant::fromValue(b.amount));
            item->setText(Amount,
                          b.amount.isZero() ? QString() : formatNumber(b.amount, QStringLiteral("########0.00")));
        }
    });
    Anal_lvw->setFocus();
}

void FrmFACT::Anal_cmd(const QString& word)
{
    if (word == Act::Actualizar) {
        Fact_arm();
        return;
    }
    // Refreshing was handled above because it is what fills the list; the words from here on need
    // at least one row.
    if (!Anal_lvw->topLevelItemCount()) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Exportar) {
        // Collected by walking the list from the top, so the invoice lines follow the order shown
        // and not the order in which the rows were clicked.
        QList<QTreeWidgetItem*> picked;
        for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i)
            if (Anal_lvw->topLevelItem(i)->isSelected())
                picked << Anal_lvw->topLevelItem(i);
        // One invoice goes to one customer: rows of several coverages are not billed to the first's.
        QTreeWidgetItem* current = Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
        // Comparing with the first picked row is enough: codes 12, 12, 15 stop at the third and no
        // document is opened.
        for (const QTreeWidgetItem* r : picked)
            if (r->text(Coverage) != picked.first()->text(Coverage)) {
                Mens_box(MixedCoverages, MB::Exclamation);
                return;
            }
        const int coverage = (picked.isEmpty() ? current : picked.first())->text(Coverage).toInt();
        QList<int> keys;
        for (const QTreeWidgetItem* r : picked)
            keys << r->text(0).toInt();
        QList<ArticleRow> rows;
        for (const QTreeWidgetItem* r : picked)
            rows << lineOf({QStringLiteral("LIQUIDACION INTERNACIÓN Nº ") + r->text(Number), true},
                           Decimal::fromVariant(cellValue(r, Amount)));
        Fact_abr(coverage, keys, rows);
        return;
    }
    if (isOutput(word))
        Sali_cns(this, word);
}

void FrmFACT::Fact_uno()
{
    QTreeWidgetItem* r = Anal_lvw->currentItem();
    if (!r) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const liq::OneInvoice one = liq::Fact_uno(r->text(0).toInt(), r->text(Patient).toInt(), r->text(Number));
    QList<ArticleRow> rows;
    // Each priced line takes the row's whole amount, so two priced lines would bill it twice.
    for (const liq::InvoiceLine& l : one.lines)
        rows << lineOf(l, Decimal::fromVariant(cellValue(r, Amount)));
    Fact_abr(r->text(Coverage).toInt(), {r->text(0).toInt()}, rows);
}

void FrmFACT::Fact_abr(int coverage, const QList<int>& liquidations, const QList<ArticleRow>& lines)
{
    // Both forms are held by guarded pointers because either may be closed while Espe_frm waits
    // below.
    const QPointer<QObject> self(this);
    QPointer<FrmGENE> g = new FrmGENE;
    g->findChild<QLabel*>(QStringLiteral("Atcm_fij"))->setText(QStringLiteral("MNV"));
    QVariantList keys;
    for (const int k : liquidations)
        keys << k;
    // Set before the form is shown, so the keys are in place for whatever save follows.
    g->setProperty(Billing, keys);
    // Billed once: the invoice saved, its form may go on to other documents.
    connect(g, &Form::confirmed, g, [g] {
        if (g)
            g->setProperty(Billing, QVariant());
    });
    // Written before the form starts its new document, whose header steps look the customer up
    // (its key, name and defaults) and then lock the box.
    g->findChild<QLineEdit*>(QStringLiteral("Enti_trb"))->setText(liq::Fact_ent(coverage));
    Most_frm(g, QStringLiteral("0"), QString(), false, QString(Act::Nuevo));
    // The document form starts its new document on its activation, which clears its lines: they
    // are written once it has.
    // A user without the right to a new document is told so at once and the form is at rest.
    if (!Espe_frm(self, g, [](Form& f) { return f.action() == Act::Nuevo; }))
        return;
    if (auto* grid = g->findChild<QTableWidget*>(QStringLiteral("Arti_hoj_comp")))
        new PendingLines(g, grid, lines);
}

} // namespace velmor
