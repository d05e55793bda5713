#pragma once

// The article lines of a commercial document as its entry form holds them: one grid row of 25
// text cells per line, the cells as the row writer lays them out, the batches packed into one
// cell, and the look-ups a line takes from the article, its structure and its related document.
#include "core/decimal.h"
#include "documents/docform/logic/documenttotals.h"
#include "documents/docform/logic/documentview.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

// The columns of the article grid; entry field i of the line panel holds column i (0 to 18).
namespace ArtiCol {
enum : int {
    Type,
    Code,
    Key,
    Name,
    Quantity,
    Price,
    Identifier,
    Notes,
    Location,
    Date,
    Pending,
    Bonus,
    Cost,
    Account,
    Centre,
    MainStore,
    SecondStore,
    TaxCategory,
    Related,
    RelatedItem,
    Sequence,
    Restrictions,
    Voucher,
    VoucherItem,
    Batches,
    Count
};
} // namespace ArtiCol

// The article type of a free-text line: it carries only its description.
inline const QString FreeTextType = QStringLiteral("ESC");

// The column spec of the article grid (headings, alignment, widths); column 2 is hidden.
QString Arti_spec();

// One line as it is handed to the row writer: figures exact, the rest as text.
struct ArticleRow {
    QString type = {}, code = {}, key = {}, name = {};
    Decimal quantity = {}, price = {};
    QString identifier = {}, notes = {}, location = {}, date = {};
    Decimal pending = {}, bonus = {}, cost = {};
    QString account = {}, centre = {}, mainStore = {}, secondStore = {}, taxCategory = {};
    QString related = {}, relatedItem = {}, sequence = {}, restrictions = {}, voucher = {}, voucherItem = {},
            batches = {};
};

struct LineMasks {
    QString quantity; // Fecn_par
    QString price;    // Fepr_par
    QString bonus{};  // none: a plain number
};

// The 25 cell texts of a line: quantity and pending through the quantity mask, price and cost
// through the price mask (zero shows empty), the bonus as a plain number ("0" for none) or,
// given its mask, through it (zero shows empty). The only place that names the columns of a
// line: the panel, the loader of a saved document and the writers all go through these two.
QStringList Arti_cel(const ArticleRow& line, const LineMasks& masks);
// The line read back from its cells.
ArticleRow Arti_lin(const QStringList& cells);

// A line's accounts: the direct one and, for a costed line, the purchase and the cost accounts,
// each in its ten places, run together (blanks at the end cut).
inline constexpr int AccountPlaces = 10;
QString Cuen_tri(const QString& direct, const QString& purchase = QString(), const QString& cost = QString());
// One of them: 0 direct, 1 purchase, 2 cost; "" when the line has none there.
QString Cuen_prt(const QString& accounts, int part);

// Where the row writer puts a line: an empty mode or "Nuevo" appends and empties the panel's
// fields 0 to 14, "Insertar" inserts at the current row, any other mode writes over it.
enum class RowPlace { Append, Insert, Over };
RowPlace Arti_lug(const QString& mode);

// The batches of a line: "[" + first cell + Tab + batch + Tab + quantity + "]" for every row
// whose batch is filled, in order.
QString Traz_txt(const QList<QStringList>& rows);
// The batch rows packed in a line's text, three cells each.
QList<QStringList> Traz_fil(const QString& text);

// The quantity of a plain line: what was typed when the quantity field is shown or the figure
// is not 0, else 1. A free-text line takes 1 whenever the field is hidden.
Decimal Cant_pla(const Decimal& typed, bool quantityShown);
Decimal Cant_esc(const Decimal& typed, bool quantityShown);

// The caption of the information label of the line panel: stock, location, margin and price
// date of the article.
QString Adic_txt(const Decimal& stock, const QString& location, const Decimal& price, const Decimal& cost,
                 const QString& priceDate, const QString& priceMask);

// The restriction codes of a pasted line lock its fields when it is opened.
struct LineLocks {
    bool type = false, code = false, quantity = false, price = false;
};
LineLocks Arti_res(const QString& restrictions);

// ---- the totals of the form ----

// What the totals read of the form, from its view: the article lines (not in mode "I"), the
// values list (or the value detail in mode "I"), the taxes (ticked as `fixedTaxes` says), the
// discount, currency, movement, current account, the cash payment's value type and the due-date
// percentages down to the first row without one. The rates of the values' other currencies are
// asked of the server at the document date.
TotalsInput Tota_inp(const DocumentView& view, const QString& mode, const QList<bool>& fixedTaxes, bool quantityFixed,
                     const QString& localCurrency);

// ---- look-ups (the server's functions and tables) ----
namespace lines {

// The article type whose one-letter alternate code it is ("" for none).
QString Tart_alt(const QString& letter);
// The code of the article when it belongs to the entity (its own list or its origin); "" else.
QString Arti_ent(const QString& code, int entity);
// A final account by the code typed (completed with zeros to ten characters); "" when none.
QString Cuen_fin(const QString& typed);
// The accounts of a line as typed: the first completed as Cuen_fin does, the purchase and cost
// accounts after it each taken in its own ten places and kept when it is a final account.
QString Cuen_lin(const QString& typed);
// A centre among the account's; "" when none.
QString Ccnt_cue(const QString& centre, const QString& account);
// An article tax category by its number ("7" is "0007"); "" when none.
QString Ctim_cod(const QString& typed);
// A related document of the branch in force whose type the document type admits; "" when none.
QString Comp_rel(const QString& branch, const QString& code, int docType);

// Whether a related line keeps its warehouses out: the related document already moved the
// related line's stock in the same direction and primary state, or the relation inhibits stock.
bool Rela_exi(const QString& branch, const QString& related, const QString& relatedItem, int stockDirection,
              int stockState, int docType);

// One component of an article's structure, every level, as the explosion returns them.
struct Component {
    QString type = {}, code = {}, key = {}, name = {};
    bool keepsStock = false;
    Decimal quantity = {};
};
QList<Component> Expl_art(int article, const QDate& date, const Decimal& quantity);

// Whether the document type traces the article's lots.
bool Traz_lin(const QString& article, int docType);

// The header reactions' look-ups: the stock direction of the document type and the stock
// control of an article type; whether a related line already has a stock row of its own.
int Exis_tcx(int docType);
int Exis_tar(const QString& articleType);
bool Rela_mov(const QString& branch, const QString& related, const QString& relatedItem);

} // namespace lines

} // namespace velmor
