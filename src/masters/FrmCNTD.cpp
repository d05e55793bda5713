/*
 * Edits the price list of one medical coverage in three grids, one for each type of charge.
 * Choosing a coverage runs Carg_obr, which decides between a single price and one price per plan,
 * lays out the columns and loads the charges with their stored prices. Grab_frm later reads the
 * cells back using the same perPlan_ and plans_, so these must keep matching the columns on
 * screen. Pending cell edits have to be committed by Vali_frm before that reading.
 */
#include "masters/FrmCNTD.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/required.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "masters/coveragechoice.h"
#include "masters/logic/pricelists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The position of a letter is the index of its tab, grid, sheet and code heading: "M" is 1, the
// medicines. A change of order must be made in all of them.
const QString Types = QStringLiteral("PMO");
const QString PriceMask = QStringLiteral("#####0.00");
constexpr int PriceTwips = 705;
// Columns 0 to 2 hold the charge's key, code and name; prices start after them.
constexpr int FirstPrice = 3;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The code column's heading of each grid.
const QStringList& codeHeadings()
{
    static const QStringList h{QStringLiteral("Práctica") + blanks(5), QStringLiteral("Medicam.") + blanks(3),
                               QStringLiteral("Concepto") + blanks(3)};
    return h;
}

} // namespace

FrmCNTD::FrmCNTD() : Form(QStringLiteral("FrmCNTD"), QStringLiteral("CONTRATOS ARANCELARIOS POR COBERTURAS MÉDICAS"))
{
    Arma_bar({Act::Abrir, Act::Ver, Act::Sep, Act::Eliminar, Act::Sep, Act::Aceptar});

    Obra_cbx = Obra_cho(this, [this] { Carg_obr(); });

    Datos()->setTitle(QString());
    auto* datos = new QVBoxLayout(Datos());
    Detalle = Ctrl_new<QTabBar>(Datos(), QStringLiteral("Detalle"));
    for (const char* caption : {"Prácticas", "Medicamentos", "Otros Conceptos"})
        Detalle->addTab(QString::fromUtf8(caption));
    for (int i = 0; i < Types.size(); ++i) {
        auto* grid = Ctrl_new<QTableWidget>(Datos(), QStringLiteral("Carg_hoj(%1)").arg(i + 1));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumHeight(300);
        datos->setStretchFactor(grid, 1);
        Carg_hoj.append(grid);
        sheets.append(new Sheet(grid));
    }
    // Adding the first tab already made it current, before this connection existed, so the first
    // grid has to be shown by a direct call.
    connect(Detalle, &QTabBar::currentChanged, this, [this](int index) { showGrid(index); });
    showGrid(0);

    setEntry(Inicial_frm(), Obra_cbx);
    Tabi_ord({Obra_cbx, Carg_hoj[0], Carg_hoj[1], Carg_hoj[2]});
    resize(900, 560);
}

void FrmCNTD::showGrid(int index)
{
    // A QTabBar has no pages of its own; the three grids share the frame and all but the chosen
    // one are hidden.
    for (int i = 0; i < Carg_hoj.size(); ++i)
        Carg_hoj[i]->setVisible(i == index);
}

QStringList FrmCNTD::confirmedActions() const { return {Act::Abrir, Act::Eliminar}; }

bool FrmCNTD::Vali_frm(const QString&)
{
    // All sheets are committed, including those behind other tabs, because Grab_frm reads the
    // three of them.
    for (Sheet* s : std::as_const(sheets))
        s->commit();
    return Cbx_req(Obra_cbx);
}

QString FrmCNTD::Deta_trb(const QString&) const { return Text_cbx(Obra_cbx); }

void FrmCNTD::Carg_obr()
{
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    const QString coverage = Codn_cbx(Obra_cbx);
    // A null flag reads as 0 through coalesce, and a text that toInt cannot read also gives 0;
    // both mean a single price per charge.
    perPlan_ =
        Rspt_sql(QStringLiteral("select coalesce(aran_obr_plan, 0) from [OBRASOCI_PRIN] where obra_rgt = ") + coverage)
            .toInt()
        != 0;
    // The position in plans_ fixes the column: the first plan is column 3, the second column 4.
    // The list is emptied first so that plans of the previous coverage do not remain.
    plans_.clear();
    if (perPlan_)
        for (Recordset rs = Abre_rst(QStringLiteral("select plan_obp from [OBRASOCI_PLAN] where obra_rgt = ") + coverage
                                     + QStringLiteral(" order by plan_obp"));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            plans_ << rs.text(0);

    QString prices = QStringLiteral("|>Importe") + blanks(2);
    if (perPlan_) {
        // A coverage priced per plan but without plans gets no price column at all.
        prices.clear();
        // The headings take the plan codes afterwards: a code is data, not layout marks.
        for (int p = 0; p < plans_.size(); ++p)
            prices += QStringLiteral("|>P");
    }
    for (int i = 0; i < Carg_hoj.size(); ++i) {
        QTableWidget* grid = Carg_hoj[i];
        grid->setEnabled(false);
        Form_hoj(grid, QStringLiteral("|<") + codeHeadings()[i] + QStringLiteral("|<Detalle")
                           + blanks(perPlan_ ? 95 : 142) + prices);
        // A price column is as wide as the layout asks, or wider where the type in use needs it
        // for its heading and the widest value of the mask.
        const QFontMetrics values(grid->font());
        const QFontMetrics headings(grid->horizontalHeader()->font());
        for (int c = FirstPrice; c < grid->columnCount(); ++c) {
            if (perPlan_)
                grid->horizontalHeaderItem(c)->setText(plans_.value(c - FirstPrice));
            // At 96 dpi the 705 twips are 47 pixels. If heading and widest value need 60 with
            // their margin, the column takes 60; if they need 40, it stays at 47.
            const int fit = std::max(values.horizontalAdvance(QStringLiteral("999999,99")),
                                     headings.horizontalAdvance(grid->horizontalHeaderItem(c)->text()))
                            + 2 * values.averageCharWidth();
            const int width = std::max(twipsToPx(PriceTwips), fit);
            grid->horizontalHeaderItem(c)->setData(CellRole::Twips, pxToTwips(width));
            grid->setColumnWidth(c, width);
        }
        // Lines of the coverage shown before are removed before the new ones are added.
        sheets[i]->clearLines();
        sheets[i]->setColumns(FirstPrice, SheetColumn{SheetColumn::Amount, 0, PriceMask, true});
    }

    // Every live charge, then its stored prices for the coverage, in code order.
    const QString stored =
        perPlan_ ? QStringLiteral("select c.tcrg_crg, c.carg_crg, c.nomb_crg, c.carg_rgt, p.plan_crp, p.impo_crp, 2 "
                                  "from [CARGOS_PRIN] c inner join [CARGOS_PLAN] p on p.carg_rgt = c.carg_rgt "
                                  "where c.anul is Null and p.obra_rgt = ")
                 : QStringLiteral("select c.tcrg_crg, c.carg_crg, c.nomb_crg, c.carg_rgt, '', o.impo_cro, 1 "
                                  "from [CARGOS_PRIN] c inner join [CARGOS_OBRA] o on o.carg_rgt = c.carg_rgt "
                                  "where c.anul is Null and o.obra_rgt = ");
    // Where each charge's line is: its grid and its row.
    QHash<QString, QPair<int, int>> lines;
    // Sorting by code and then by the seventh column puts the row with 0, which creates the line,
    // ahead of the price rows with 1 or 2, which look that line up. The typed null gives the price
    // column of the union a numeric type.
    for (Recordset rs = Abre_rst(QStringLiteral("select c.tcrg_crg, c.carg_crg, c.nomb_crg, c.carg_rgt, '' as plan, "
                                                "cast(Null as numeric) as impo, 0 as orden "
                                                "from [CARGOS_PRIN] c where c.anul is Null union all ")
                                 + stored + coverage + QStringLiteral(" order by 2, 7"));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Charges of a type without a grid are not listed.
        const QString letter = rs.text(0).trimmed();
        // The length is tested first because indexOf finds an empty text at position 0, which
        // would place a charge without type among the practices.
        const int type = letter.size() == 1 ? int(Types.indexOf(letter)) : -1;
        if (type < 0)
            continue;
        const QString key = rs.text(3);
        if (rs.field(6).toInt() == 0) {
            lines.insert(key, {type, sheets[type]->addLine({key, rs.text(1), rs.text(2)})});
            continue;
        }
        const auto at = lines.constFind(key);
        // A price without a listed charge, or stored as null, leaves its cell blank.
        if (at == lines.constEnd() || rs.isNull(5))
            continue;
        // A plan that is not in the list gives -1 + 3 = 2, below FirstPrice, so its price is
        // skipped and does not overwrite the name column.
        const int column = perPlan_ ? int(plans_.indexOf(rs.text(4))) + FirstPrice : FirstPrice;
        if (column >= FirstPrice)
            sheets[at->first]->setAmount(at->second, column, Decimal::fromVariant(rs.field(5)));
    }

    for (int i = 0; i < Carg_hoj.size(); ++i) {
        sheets[i]->paint();
        // Row -1 leaves an empty grid without a current cell.
        Carg_hoj[i]->setCurrentCell(sheets[i]->lines() > 0 ? 0 : -1, 0);
        Carg_hoj[i]->setEnabled(true);
    }
    Acti_vnt(QStringLiteral("F"), QString());
    // The grids can be reached only while opening or viewing; for a deletion the prices are
    // displayed but stay disabled.
    Datos()->setEnabled(action() == Act::Abrir || action() == Act::Ver);
}

bool FrmCNTD::Grab_frm(const QString& action)
{
    const int coverage = Codi_cbx(Obra_cbx).text().toInt();
    // A deletion needs only the coverage, so the cells are not read.
    if (action == Act::Eliminar)
        return Elim_lpd(coverage);
    // Both lists grow by one entry per price cell, so an index into one is valid in the other.
    QList<ListPrice> prices;
    QStringList where; // the charge code (and plan) of each price, for a refusal
    for (int i = 0; i < Carg_hoj.size(); ++i) {
        const Sheet* s = sheets[i];
        for (int row = 1; row <= s->lines(); ++row) {
            for (int c = FirstPrice; c < Carg_hoj[i]->columnCount(); ++c) {
                const QString plan = perPlan_ ? plans_.value(c - FirstPrice) : QString();
                // A blank cell is passed on as no value, which keeps it distinct from a price of
                // zero.
                prices.append({s->text(row, 0).toInt(), plan,
                               s->isBlank(row, c) ? std::nullopt : std::optional(s->amount(row, c))});
                where << (plan.isEmpty() ? s->text(row, 1) : s->text(row, 1) + QStringLiteral(" (") + plan + u')');
            }
        }
    }
    // Rang_lpd answers with the index of an offending price, or a negative number when there is
    // none. The message then names the cell, such as "P10 (A)" for code P10 and plan A, and
    // nothing is saved.
    if (const int wrong = Rang_lpd(prices); wrong >= 0)
        return refuse(QStringLiteral("El Importe de %1 Está Fuera de Rango !!").arg(where[wrong]));
    return Grab_lpd(coverage, perPlan_, prices);
}

} // namespace velmor
