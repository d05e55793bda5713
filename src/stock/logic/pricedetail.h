#pragma once

// The price detail without its window: the prices, margins or bonuses of the articles of one list
// ("AXL"), of one entity's own prices ("AXE") or of one article in every list ("LXA"); the rows
// the grid loads and the wizard copies, the defaults of the entry panel, and the writes of a save.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace velmor {

namespace pricedetail {
inline const QString AXL = QStringLiteral("AXL");
inline const QString AXE = QStringLiteral("AXE");
inline const QString LXA = QStringLiteral("LXA");
} // namespace pricedetail

// A row of the grid as stored: the type (by list: the list's key after a blank), the code and the
// name, the currency, and the price, margin, bonus and validity (Null where none).
struct PriceRow {
    QString type, code, name, currency;
    QVariant price, margin, bonus, validity;
};

// The rows of the header for the view ("P", "M" or "B"), by name: by list (`code` the list's) and
// by article (`code` the article's) the view's values only; by entity (`entityType`, `code`) all
// of them.
QList<PriceRow> Lprd_lee(const QString& mode, const QString& view, const QString& entityType, const QString& code);
// The rows the wizard copies, by type and name: by list, the articles of base list `base` (its
// key) with its prices, margins and bonuses; by entity, those of the entity of key `base`.
// `complete` takes every article, the base's values where it has some; `articleType` (empty for
// every one) keeps the articles of that type.
QList<PriceRow> Asis_lee(const QString& mode, const QString& base, bool complete, const QString& articleType);

// The currency of a list by its code, of an entity by its type and code, of a list by its key.
QString List_mon(const QString& listCode);
QString Enti_mon(const QString& entityType, const QString& entityCode);
QString List_mon_rgt(const QString& listKey);
// The key of a list by its code ("" when none); `typed` reads the code as typed, else normalised.
QString List_rgt(const QString& listCode, bool typed = false);
// The price a list holds now for an article, as stored ("" when none); `listTyped` reads the
// list's code as typed and the article's normalised, else the other way round.
QString Prec_act(const QString& listCode, const QString& articleCode, bool listTyped);
// The currency's code when it exists, else "".
QString Mone_exi(const QString& currency);
// The entities of a type not cancelled, by name, for the wizard's base.
QString Enti_cbx_sql(const QString& entityType);
// Whether the row's code names an article (by list or entity) or a list (by article).
bool Codi_exi(const QString& mode, const QString& code);

// What a save writes of a row.
struct PriceWrite {
    QString article; // by entity, the article's code
    QString currency;
    Decimal price, margin, bonus;
    QDate validity; // invalid: Null
};
// Inside the caller's save: the entity's own price of each row (one without any value is
// removed), then the entity marked as having prices of its own.
bool Prec_ent(const QString& entityKey, const QList<PriceWrite>& rows);
// Whether the user (key) may update the list (key): it is not restricted, or the user is admitted
// with the update right.
bool List_upd(const QString& listKey, const QString& user);
// Inside the caller's save: the list's price, margin or bonus (`kind` "P", "M" or "B") of the
// article through the server's procedure, which keeps the price history; `value` the view's.
bool Prec_lis(const QString& kind, const QString& listKey, const QString& article, const QString& currency,
              const Decimal& value, const QDate& validity, const QString& user);

} // namespace velmor
