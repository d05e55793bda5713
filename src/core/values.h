#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace velmor {

// What the input checks need of a text box or a grid cell. The form framework adapts its
// controls to it; a grid adapter paints only its current cell.
class InputField {
public:
    virtual ~InputField() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString&) = 0;
    virtual void setBackColor(int bgr) = 0;
    // A check refused what the field holds: painted in error, and marked so that no save takes
    // it (the mark goes when the field is painted its normal colour again).
    virtual void refuse(const QString& message);
};

// Back colours of input boxes (BGR): the normal one comes from the run-time parameters.
constexpr int ErrorBackColor = 12632319;
int normalBackColor();

// Today's date for the date checks; tests replace it to fix the date.
std::function<QDate()>& todayProvider();

void Colr_fnd(InputField& field, int colour);

// The greater (smaller) of two values: the first when it is greater (smaller) than the second,
// else the second; a comparison with Null is never true, so Null in either place gives the
// second. Dates (QDate, QDateTime or day-first text) compare as dates, numbers and numeric
// texts as numbers, anything else as text.
QVariant Mayo_var(const QVariant& a, const QVariant& b);
QVariant Meno_var(const QVariant& a, const QVariant& b);
int Mayo_ent(int a, int b);
int Meno_ent(int a, int b);

// True when the value is Null, empty or only blanks; a Null value becomes one blank.
bool Vaci_val(QVariant& value);
bool Vaci_val(const QVariant& value);

// The number of a value: numbers as they are; text read with the decimal comma as
// pointDecimalText reads it (12,5 and 1.234,56 read 12.5 and 1234.56; 1.234 reads 1.234).
Decimal Valr_dbl(const QVariant& value);
// A number typed into a box, read whole, the one reading of every box, cell and grid: points
// that group the whole part in threes after a first group of one to three figures are a grouping
// wherever they stand (12.345 is twelve thousand three hundred and forty-five in every box, never
// a fraction; 1.234.567,89), the comma then separating the decimals; without such a grouping one
// comma or one point separates them (12,5 and 12.5; 0.005 is a fraction). A second comma, letters,
// an exponent or "1,234.56" are no number. Blanks around it and a sign before it are allowed. With
// `decimals` at 0 or above (the scale of the box's column), a number with more significant
// decimals than that is refused too; below 0 any decimals are taken.
std::optional<Decimal> typedNumber(const QString& typed, int decimals = -1);
std::optional<Decimal> typedNumber(const QString& typed, bool) = delete; // give the decimals
// Why a typed text is no number for a box of `decimals` places (typedNumber), "" when it reads
// (a blank reads): "<caption> no es un Número Válido !!", or, in a box with decimals, "<caption>
// no Puede Tener Más de N Decimales !!" for a number it cannot hold without rounding.
QString typedRefusal(const QString& typed, const QString& caption, int decimals = -1);
// The house message for a text longer than the column that stores it: "<caption> no Puede Tener
// Más de N Caracteres !!".
QString Long_why(const QString& caption, int width);
// The one check of a text against its column: Long_why when `stored`, the text as the column would
// hold it, is longer than `width`; "" when it fits or the column sets no width.
QString Long_ref(const QString& stored, const QString& caption, int width);
// The number a box holds, read whole (typedNumber) as the box is left: a blank box reads 0; any
// other text that does not read stays as typed, is refused with its typedRefusal and told, and
// gives nothing. Every box gives its decimals (those of its column, or of the number it stands for
// when it is stored nowhere), so that none rounds a decimal it cannot hold; -1 only where any
// number of decimals is meant.
std::optional<Decimal> Valr_box(InputField& box, const QString& caption, int decimals);
std::optional<Decimal> Valr_box(InputField& box, const QString& caption, bool) = delete; // give the decimals
// Valr_dbl rounded to a currency value (four decimals, half away from zero).
Decimal Valr_mon(const QVariant& value);
// A currency value from text with thousands points and a decimal comma (1.234 reads 1234).
Decimal Valr_imp(const QVariant& value);

// The number formatted with a numeric display mask: "0" a digit always shown, "#" a digit
// shown when significant, "." the decimal separator (written ","), "," between placeholders of
// the whole part groups thousands (written "."); other characters are written as they stand.
// Rounds half away from zero to the decimals of the mask; an empty mask writes the number
// plainly with a decimal comma.
QString formatNumber(const Decimal& value, const QString& mask);
// Valr_dbl of the value formatted with the mask, or "" when it is 0; the value becomes its number.
QString Form_num(QVariant& value, const QString& mask);
QString Form_num(const QVariant& value, const QString& mask);

// The decimals of a percentage, as every percentage box shows it ("##0.00").
constexpr int PercentDecimals = 2;
// The percentage of the box, read whole, formatted "##0.00" (a blank box reads 0); "" with a message
// when it is above 100; the text as typed, refused and told, when it is no number written whole
// or holds more than the two decimals shown.
QString Vali_por(InputField& box);
// The date a typed text stands for, read whole: a short date completed from today as Vali_fch
// does, or day/month/year with a year of two or four figures; nothing for one that does not exist.
std::optional<QDate> typedDay(const QString& typed);
// Completes a short date (d, ddmm, ddmmyy, ddmmyyyy) from today and checks it; with the flag "N" an
// empty box is valid. A valid date is written back as dd/mm/yyyy.
bool Vali_fch(InputField& box, const QString& flag);
// Completes a short time (h, hh, hmm, hhmm) and checks it; with the flag "N" an empty box is
// valid. A valid time is written back as hh:mm.
bool Vali_hor(InputField& box, const QString& flag);
// The "hh:mm" that Vali_hor makes of a typed time, or nothing when it reads as no time (blank
// included); it shows nothing.
std::optional<QString> typedTime(const QString& typed);

// A multi-selection value is a set, "##", a label (the order column) and "##". The marks are
// found from the value's end and a set is negated only by a leading "not (", since the codes the
// set lists may hold "##" or "not (" themselves.

// The filter of a multi-selection, to be written after the column: " in ('a','b')" or
// " not in ('a','b')". The caller's value is cut to its set.
// With the column given, the set "not ('')" (everything) gives " is not distinct from <column>",
// which holds for every row, Null included, so that "where " + column + Filt_sel(value, column)
// is one condition; other sets give the same text as without it.
QString Filt_sel(QString& value, const QString& column = QString());
QString Filt_sel(const QString& value, const QString& column = QString());
// The label of a multi-selection: the text between its last two "##" ("" without them).
QString Text_sel(const QString& value);
// The set of a multi-selection: the value before the "##" that opens its label (the whole value
// without marks).
QString selectionSet(const QString& value);
// True when a set is the "not" form: it begins, past its blanks, with "not (".
bool negatedSet(const QString& set, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// The codes a set lists as text literals ("('','A')", "NOT ('','B''C')", in any letter case and
// with blanks), each apostrophe undoubled, and whether it is the "not" form; false when the set is
// no such list.
bool selectionCodes(const QString& set, QStringList* codes, bool* negated);
// False when nothing is chosen (the value begins with "('')").
bool Vali_sel(const QString& value);

} // namespace velmor
