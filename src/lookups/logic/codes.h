#pragma once

// The numbered codes of the small masters: codes of four digits proposed from the highest one
// stored, and the category codes a save gives the rows typed without one; the eight-digit
// numbers of the vouchers.
#include <QList>
#include <QString>

namespace velmor {

// The numeric value of the digits a text begins with (after leading blanks): "12" 12, "7AB" 7,
// "AB" and "-3" 0 (no code is negative).
long long Val_num(const QString& text);
// The value written with four digits: 12 gives "0012".
QString Four_dig(long long value);
// A typed code rewritten as its numeric value with four digits: "7" "0007", "AB" "0000".
QString Codi_dig(const QString& typed);
// The code proposed for an action from the highest stored code ("" when none): the next one
// for "Nuevo", the highest itself for every other action.
QString Prop_cod(const QString& highest, const QString& action);
// The code proposed for an action from the codes stored in a table's column (cancelled rows
// included). The codes are compared as numbers, each read by the digits it begins with: "A001"
// counts 0, so it never hides "0099" and the proposal never collides with a code stored.
// `within` ("sucu_pun = 'A'") keeps the codes of one scope.
QString Prop_tab(const QString& table, const QString& column, const QString& action, const QString& within = {});

// The highest eight-digit number of a voucher table's column plus `step` (numbers changed by hand to
// something else are passed over); `also` is a further condition on the rows counted. The column
// has a "whole" index (its plain columns before the number serving `also`), or the draw reads every
// row. "" when it would take more than eight digits: the numbering is exhausted, and a longer
// number would be cut into another voucher's; "" too when the statement failed (the layer told
// why), never a number drawn from nothing.
QString Nume_max(const QString& table, const QString& column, int step, const QString& also = {});

// One category of an attribute or a profile as the editor holds it.
struct Category {
    QString code; // empty for a category typed since the load
    QString name;
    int order = 0;
};
// The categories to store: those with a description, in their sequence; a category without a
// code takes the next after `highest` (the highest code stored before the save), four digits.
QList<Category> Cate_cod(const QList<Category>& rows, const QString& highest);

} // namespace velmor
