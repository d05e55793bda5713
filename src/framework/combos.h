#pragma once

#include "core/recordset.h"

#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;

namespace velmor {

// A combo item shows its display text and keeps its code in CodeRole; the blank item (a text
// in angle brackets such as "<NINGUNO>") has an empty code and BlankRole set. The query that
// filled the combo is its "DataMember" property, the code selected by the last fill or
// Sele_cbx its "Tag" property (a choice made by hand does not change Tag).
namespace ComboRole {
constexpr int Code = Qt::UserRole;
constexpr int Blank = Qt::UserRole + 1;
} // namespace ComboRole

// The marker between display text and code in the item text that procedures quote.
QString comboMarker(); // 64 blanks and ">>"
// Item text as the system writes it: display text, the marker, the code.
QString Item_cbx(const QString& display, const QString& code);
// Display text of an item text: what stands before the first marker; "" without a marker.
QString Text_cbx(const QString& item);
// Code of an item text: what follows the first ">>"; "" without ">>".
QString Codi_cbx(const QString& item);

// The code of a combo's choice as it stands, for comparing and showing. It is no SQL and does not
// turn into text by itself: SQL takes Cods_cbx (a text literal) or Codn_cbx (digits), and
// text() is there for what is not SQL.
class ComboCode {
public:
    explicit ComboCode(QString code = {}) : code_(std::move(code)) {}
    const QString& text() const { return code_; }
    bool isEmpty() const { return code_.isEmpty(); }
    friend bool operator==(const ComboCode& a, const QString& b) { return a.code_ == b; }
    friend bool operator==(const ComboCode& a, const ComboCode& b) { return a.code_ == b.code_; }

private:
    QString code_;
};

// The selected item of the combo: display text, code (empty when nothing or the blank item is
// selected), the item text with its marker ("" when nothing is selected).
QString Text_cbx(const QComboBox* combo);
ComboCode Codi_cbx(const QComboBox* combo);
QString Item_cbx(const QComboBox* combo);
// The code as a text literal, or Null when empty.
QString Cods_cbx(const QComboBox* combo);
// The code's numeric value in digits, or Null when that value is 0.
QString Codn_cbx(const QComboBox* combo);

QString comboQuery(const QComboBox* combo); // DataMember
QString comboTag(const QComboBox* combo);   // Tag

// Adds an item of the format (fixed choices of a form).
void Agre_cbx(QComboBox* combo, const QString& display, const QString& code);
// Fills from a query (code first, display text second), with an optional blank item first,
// and selects the item of the code.
void Llen_cbx(QComboBox* combo, const QString& sql, const QString& code, const QString& blank = QString());
// The same fill, selecting while the rows are read (the last equal row wins).
void Llse_cbx(QComboBox* combo, const QString& sql, const QString& code, const QString& blank = QString());
// Selects the first item whose code equals the code exactly; nothing when none does.
void Sele_cbx(QComboBox* combo, const QString& code);
// F5: fills again from the kept query, keeping the current choice and the blank item.
void Refr_cbx(QComboBox* combo);

// Selects the whole text of the box, its start in view.
void Sele_txt(QLineEdit* box);
// The box selects its whole text each time it takes the focus (a code typed over at once).
void Sele_foc(QLineEdit* box);
// While `locked` holds (a new record, whose code or number is proposed and never typed), the box
// passes the focus on as soon as it takes it, as a Tab would: its proposal stays and is read at once.
void Bloq_foc(QLineEdit* box, std::function<bool()> locked);
// True, after the message "IA", when the current row of the recordset is cancelled.
bool Anul_reg(const Recordset& rs);

} // namespace velmor
