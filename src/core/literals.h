#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace velmor {

// The builders every value goes through on its way into SQL text. Absent values become the
// literal Null: a blank text, a key of 0, a date before 1900.

// The text in capitals letter by letter, as typing gives them: a letter whose capital is not one
// letter as long as itself ("ß", "ﬁ") stays as it is, so that a text never changes its length, in
// UTF-16 units or in characters, and a box shows what its column stores.
QString upperLetters(const QString& text);
// Upper case (upperLetters) when the flag is "S" or empty; trailing blanks cut. Apostrophes are
// kept: the literal builders quote them, so the text is stored as typed.
QString Norm_txt(const QString& text, const QString& flag = QString());
// 'text' with apostrophes doubled, trailing blanks kept; "Null" when empty or only blanks.
// NUL characters are dropped (no engine stores them and they would cut the statement short);
// backslashes are literal under standard strings and are kept (the server's rewrite, Trad_sql,
// keeps them so under either reading of backslashes).
QString Lite_txt(const QString& text);
// Lite_txt of the value's text form as the workstation writes it; Null gives "Null".
QString Lite_var(const QVariant& value);
// Lite_txt of Norm_txt(text) with the empty flag; "Null" when empty or only blanks.
QString Lite_nrm(const QString& text);
// A LIKE pattern that finds the normalised text anywhere: between "%", with every "%", "_" and
// backslash the user typed escaped, upper-cased by the server, followed by its escape clause
// (valid on both engines). Use it as "upper(column) like " + Lite_lik(text): the server's capitals
// of a letter may be longer than a box's ("ß" is "SS" to it), and both sides take the server's.
QString Lite_lik(const QString& text);
// A name (a database, a role) as a delimited identifier: between double quotes, each one inside
// doubled. Names from users pass a strict check first; this only keeps the quoting sound.
QString Lite_idn(const QString& name);
// The text with every "%", "_" and backslash escaped, for a LIKE pattern whose escape clause
// is " escape '\\'".
QString Like_esc(const QString& text);
// A key: its numeric reading in plain digits, or "Null" when that reading is 0.
QString Lite_rgt(const QVariant& value);
// A number in plain digits with "." (no exponent, no trailing zeros); never Null: empty and
// Null give "0". Text is read as pointDecimalText reads it, and a "-" anywhere (but in an
// exponent) makes it negative.
QString Lite_num(const QVariant& value);
// Date and time as yyyy-mm-dd hh:mm:ss without apostrophes; "" for no date.
QString Fech_hms(const QVariant& value);
// Date as yyyy-mm-dd without apostrophes; "" for no date.
QString Fech_ams(const QVariant& value);
// 'yyyy-mm-dd hh:mm:ss', or "Null" for no date.
QString Lite_fhr(const QVariant& value);
// 'yyyy-mm-dd', or "Null" for no date.
QString Lite_fch(const QVariant& value);
// 'yyyy-mm-dd' followed by the time as it was typed (hh:mm or hh:mm:ss), with no 1900 limit;
// "Null" when the value is not a date or Cnx_prin is not a server connection. A text value
// loses its trailing blanks in the caller's variable.
QString Lite_fpr(QVariant& value);
QString Lite_fpr(const QVariant& value);

// True for the numeric kinds of QVariant (bool counts as 1 / 0) and Decimal.
bool isNumberValue(const QVariant& value);

// A typed number made ready for the numeric reading: "," is the decimal comma and becomes ".";
// when the text holds both, with the comma after the last point (1.234,56), the points are
// thousands separators and are dropped.
QString pointDecimalText(const QString& text);

// A date as the workstation reads it: QDate, QDateTime, or text d/m/yyyy (day first, "/" or
// "-" between the parts, a two-digit year 30..99 is 19xx and 00..29 is 20xx) optionally
// followed by blanks and a time h:mm or h:mm:ss.
struct DateReading {
    QDate date;
    QTime time; // midnight when no time was given
    bool hasTime = false;
    bool hasSeconds = false;
};
std::optional<DateReading> readDate(const QVariant& value);

} // namespace velmor
