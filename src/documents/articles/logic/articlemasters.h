#pragma once

// What the article masters compute and store without windows: the statements of the article
// types and their lists, the scripts a type runs around an article's save, the values a family
// is written with, and the replacements and packagings of an article.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor {

// The scripts of an article type: control, initial and final.
inline constexpr const char* TypeScripts[] = {"proc_tar_cntr", "proc_tar_inic", "proc_tar_fina"};
// The area of the types whose articles the article form keeps.
inline constexpr char ConceptArea[] = "CON";
// The type of the families.
inline constexpr char FamilyType[] = "FAM";

// The read of an article type by its code or its alternate code (code, name, anul), within an
// area when one is given.
QString Tart_sql(const QString& typed, const QString& area);
// The states, profiles and reports offered for a type (not cancelled), by name, each with
// whether the type of key `typeKey` (a literal) holds it: name, held, state / profile key; and
// report code, name, held.
QString Tart_eart(const QString& typeKey);
QString Tart_perf(const QString& typeKey);
QString Tart_info(const QString& typeKey);

// A type's script as it runs for the article of `key`: the placeholder "@Arti", in any letter
// case, replaced by the key and every double quote by an apostrophe. Empty when there is none.
QString Proc_art(const QString& script, int key);
// The three scripts of a type, empty when the type is missing.
QStringList Tart_proc(const QString& type);

// The values of the article procedure for a family saved on `today`: valid for ten years, no
// detail text, MRP flag and lead time 0.
struct FamilyValues {
    QString action, code, name, taxCategory, purchases, sales, cost, remarks, user;
};
QStringList Fami_arg(const FamilyValues& v, const QDate& today);

// An article's replacement as stored (its position, the replacing article shown by type, code
// and name, the quantity, the kind of replacement and its validity date).
struct Replacement {
    int item = 0;
    QString type, code, name;
    Decimal quantity;
    QString kind;
    QDate validity;
};
// An article's packaging as stored: its position, the packaging article and the quantity.
struct Packaging {
    int item = 0;
    QString code, name;
    Decimal quantity;
};
// The stored rows of the article of `key` in their order; none for key 0.
QList<Replacement> Reem_lee(int key);
QList<Packaging> Enva_lee(int key);
// The kind of replacement of that code (data types of the area "TRE"), or "" when it is none.
QString Reem_tipo(const QString& typed);
// Whether any kind of replacement exists, the area's own row ("*") aside; none when the query
// failed, which the query has told.
std::optional<bool> Reem_tipos();
// The codes of the list that name no article.
QStringList Arti_falt(const QStringList& codes);
// Inside the caller's transaction: the article's rows rewritten from the lists, each row at its
// position (1 for the first), the articles found by their codes. False when a statement failed.
bool Reem_grb(int key, const QList<Replacement>& rows);
bool Enva_grb(int key, const QList<Packaging>& rows);

} // namespace velmor
