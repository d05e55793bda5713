#pragma once

// What the charge catalogue's save decides from data alone: the supply code it proposes, the
// fee-structure kinds, the article a new charge mirrors, and the statements that write one line
// of a charge's detail table without losing the columns the screen does not show.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmor {

// The supply code proposed for an action from the highest stock-kept code ("" when none): the
// value of its leading digits, plus one for "Nuevo", written with seven digits.
QString Prop_sum(const QString& highest, const QString& action);

// The fee-structure kinds in the order of their controls (index 1 to 4).
inline constexpr int StructureKinds = 4;
// The kind of an index ("HON", "ANE", "AYU", "GAS"); "" outside 1..4.
QString Tucr_cod(int index);
// The index of a kind (1 to 4); 0 for a kind the screen has no controls for.
int Tucr_idx(const QString& kind);

// The key of the professional, of the article, of the code ("" when there is none): the detail
// grids keep codes, their tables want keys.
QString Prof_key(const QString& code);
QString Arti_key(const QString& code);

// The article type of the article a new charge of the type mirrors: "PRA" for "P", "OTR" for
// "O", "MED" for "M"; "" for a type that gets no article.
QString Tart_crg(const QString& chargeType);

// The article a new charge of the type mirrors, inside the caller's save: made through
// ARTICULO_ACTU, valid for a year from `today`, in the general family and line, unless an
// article of the code exists already (made on the commercial side). Nothing for a type that
// gets no article. False when a statement failed, or when the article type is missing: then
// `refusal` holds the text to tell.
bool Arti_crg(const QString& code, const QString& chargeType, const QString& name, const QString& observations,
              const QDate& today, QString* refusal);

// One value of a detail line: its column and the value (a null QVariant is Null; Decimal,
// whole numbers and text otherwise).
struct DetailValue {
    QString column;
    QVariant value;
};

// One line of a detail table as the screen holds it: the columns that name the line (beside the
// owner's key), the columns the screen shows, and whether the line is to be stored.
struct DetailLine {
    QList<DetailValue> keys;
    QList<DetailValue> values;
    bool store = false;
};

// A detail table of a record: its owner column and the columns the screen never shows, which
// the save keeps as they are stored.
struct DetailTable {
    QString table;
    QString owner;
    QStringList kept;
};

// The statements that write the line for the owner (a key literal): a line to store updates its
// row in place or inserts it; a line not to store empties the shown columns and deletes the row
// when nothing it keeps is left.
QStringList Deta_sql(const DetailTable& table, const QString& owner, const DetailLine& line);

// The name of a detail line among the lines a reading found stored: its table and key values.
QString Line_key(const QString& table, const QStringList& keys);

// Why a value cannot be stored in its column of the table ("" when it can): a number outside
// the column's range, a text longer than the column. `what` names the value in the message.
QString Deta_unfit(const QString& table, const DetailValue& value, const QString& what);

} // namespace velmor
