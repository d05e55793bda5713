#pragma once

// The lines of the document form's applications, related-documents and vouchers tabs: what the
// database offers for them, the checks of their entry fields, the application totals and the
// rows those tabs write. The form reads its controls into the plain structs below and writes
// the results back, so that everything here runs without widgets.
#include "core/decimal.h"
#include "documents/docform/logic/documentwriters.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor {

// The columns of an application line (Apli_lvw).
namespace ApliCol {
enum : int { Tipo = 0, Punto, Numero, Enti, Cuota, Venc, Debe, Haber, Obse, PendDebe, PendHabe, Clave, Mone, Pari };
constexpr int Count = 14;
} // namespace ApliCol

// The columns of a related-document line (Rela_lvw) and a voucher line (Vouc_lvw).
namespace RelaCol {
enum : int { Tipo = 0, Punto, Numero, Enti, Clas, Base, Dete, Obse, Codigo, Clave };
constexpr int Count = 10;
} // namespace RelaCol
namespace VoucCol {
enum : int { Tipo = 0, Numero, Obse, Codigo, Clave, Puntos };
constexpr int Count = 6;
} // namespace VoucCol

// What the document being entered tells the queries: its branch, the keys of its type and
// entity, its point of issue.
struct LineContext {
    QString branch;
    int typeKey = 0;
    int entityKey = 0;
    QString point;
};

// A typed document or voucher number in its eight digits ("12" is "00000012", no digits
// "00000000").
QString Nume_fmt(const QString& typed);

// Amounts as the lists show them: through the amount mask, "" for zero.
QString Apli_mon(const Decimal& amount, const QString& mask);

// ---- applications ----

// The weighted debit, credit and difference of the lines: a line in the document's currency at
// face value, one in another currency at its stored parity (column 13).
struct ApplicationTotals {
    Decimal debit, credit, difference;
};
ApplicationTotals Apli_tot(const docwriters::Rows& lines, const QString& currency);

// The pending due items of the entity (or of the entities grouped under it) that the relation
// rules of the document type admit, by due date and document key, as application lines.
// `branch` of the context is the user's branch.
docwriters::Rows Apli_peg(const LineContext& ctx, const QString& amountMask);

// The line of the document being entered itself, offered after the paste.
struct OwnDocument {
    QString type, point, number, currency, parity;
    QDate date;
    Decimal total;
    int sign = 0; // the type's current-account sign
};
QStringList Apli_own(const OwnDocument& own, const QString& amountMask);

// The filters of the "+" searches of the type and number fields.
QString Apli_bus_tcom(const LineContext& ctx);
QString Apli_bus_comp(const LineContext& ctx, const QString& type, const QString& point);

// The applied document's code: type, number, point and entity joined.
QString Apli_code(const QString& type, const QString& number, const QString& point, const QString& entity);

// Field 0: an admitted, uncancelled type; its numbering per point and whether its area keys
// documents by entity.
struct AppliedType {
    QString code;
    bool byPoint = false;
    bool byEntity = false;
};
std::optional<AppliedType> Apli_tipo(const LineContext& ctx, const QString& typed);

// Field 2: the count of pending instalments of the applied document, and the one instalment's
// item when there is exactly one.
int Apli_cant(const LineContext& ctx, const QString& code);
int Apli_item(const LineContext& ctx, const QString& code);

// Field 4: the pending instalment of the applied document (entity or grouped entities).
struct PendingInstalment {
    QDate due;
    QString note, currency, parity;
    Decimal pending; // signed by the applied type's current-account sign
};
std::optional<PendingInstalment> Apli_cuot(const LineContext& ctx, const QString& code, int item);

// Fields 6 and 7: the limit a typed amount may not pass, when it passes it. `pending` is the
// instalment's signed pending amount (unused for the own document), `total` the document's.
std::optional<Decimal> Apli_lim(bool debitField, bool own, const Decimal& pending, const Decimal& typed,
                                const Decimal& total);

// ---- related documents ----

struct RelatedContext : LineContext {
    bool differential = false; // the type's differential storage: documents with nothing pending
};

// "Pegar": the documents the rules admit (one when `onlyKey` is not 0), oldest first, as lines.
docwriters::Rows Rela_peg(const RelatedContext& ctx, int onlyKey, const QString& amountMask);

// A pending article line of a related document, with what the paste decides for it.
struct RelatedArticle {
    QString tart, arti, name, iden, note, account, centre, code, restriction;
    int articleKey = 0;
    int item = 0;
    QString date;
    Decimal quantity, price, bonus;
    bool noStock = false;     // the rule keeps the pasted lines out of the warehouses
    bool stockArticle = true; // the article's type keeps stock
    int stockSign = 0;        // of the related document's type
    QString primaryState, secondaryState;
};
// The lines of the related documents of the keys, by document code and then by item (the rule
// asks for it) or by article code.
QList<RelatedArticle> Rela_arts(const LineContext& ctx, const QList<int>& keys);
// The detail text of the first of those documents that has one ("" when none).
QString Rela_deta(const QList<int>& keys);

// A warehouse column of a pasted line stays empty when the document moves no stock, when the
// related type moves it the same way in the same state, when the rule inhibits it or when the
// article keeps none.
bool Rela_sinalm(int documentStock, int relatedStock, const QString& relatedState, const QString& documentState,
                 bool noStock, bool stockArticle);

// "PegarExistencias": pending lines of candidate documents of the articles, newest first.
struct RelatedStock {
    int key = 0;
    QString code, type, point, number, entity, note, arti, price, date, restriction;
    int item = 0;
    int stockSign = 0;
    QString primaryState, secondaryState;
};
QList<RelatedStock> Rela_exis(const LineContext& ctx, const QStringList& articleCodes);

// A related line as the list holds it.
QStringList Rela_line(const QString& type, const QString& point, const QString& number, const QString& entity,
                      const QString& clas, const Decimal& base, const Decimal& determined, const QString& note,
                      const QString& code, int key, const QString& amountMask);

QString Rela_bus_tcom(const LineContext& ctx);
QString Rela_bus_comp(const LineContext& ctx, const QString& type, const QString& point, bool withholding);

// Field 0: an admitted type and whether it is numbered per point.
struct RelatedType {
    QString code;
    bool byPoint = false;
};
std::optional<RelatedType> Rela_tipo(const LineContext& ctx, const QString& typed);

// The related document's code: type, number in eight digits, point and, when the area of that
// type keys documents by entity, the document's own entity code.
QString Rela_code(const QString& type, const QString& number, const QString& point, const QString& entity);

// Field 2: the admitted document of the code.
struct RelatedFound {
    int key = 0;
    QString code, number, entityType, entity, name;
    bool byEntity = false;
};
std::optional<RelatedFound> Rela_nume(const LineContext& ctx, const QString& code, bool withholding);

// Field 4: the related document's subtotal (0 when none).
Decimal Rela_subt(const LineContext& ctx, const QString& code);

// Field 5: the determined amount the type's letter gives for the base; nullopt keeps what the
// user typed ("G"), an empty text empties it.
std::optional<QString> Rela_dete(const QString& letter, const Decimal& base, const QString& amountMask);

// ---- vouchers ----

// Field 0: the type's code ("" when there is none).
QString Vouc_tipo(const QString& typed);
// Field 1: a voucher with a pending article, not expired 15 days ago, not cancelled.
std::optional<QStringList> Vouc_nume(const QString& type, const QString& number);
// The search of voucher types.
QString Vouc_bus_sql();

struct VoucherArticle {
    QString tart, arti, name, code;
    int articleKey = 0;
    int item = 0;
    Decimal quantity, price;
};
QList<VoucherArticle> Vouc_arts(const QList<int>& keys);

// "(0,k1,k2)": keys for an "in" list, always holding 0.
QString Lista_rgt(const QList<int>& keys);

} // namespace velmor
