#pragma once

// Controls bound to the columns of one table. A form declares once which control shows which
// column; the type and width come from the schema definitions, and the record reads the row into
// the controls, checks the values against their columns and writes them with the literal
// builder of each column's type.
#include "core/values.h"
#include "framework/bajagen.h"
#include "framework/form.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace velmor {

class Recordset;
namespace schema {
struct Column;
}

// How a bound text box treats what is typed.
namespace Bind {
enum : int {
    Upper = 0,     // letters upper-cased as typed, stored normalised (names, codes)
    AsTyped = 1,   // kept as typed (paths, mail addresses, case-bearing text)
    AnyLength = 2, // the box takes any length; a text too long for its column is refused on saving
    Required = 4,  // a text that must be given (Text_req), a date, a combo's choice
    Unpainted = 8, // with Required: a missing choice refuses the save but its combo keeps its colour
    Positive = 16, // a number above zero when given (a page, a count)
};
}

// The table and the column a text or number box of a record shows, as the record bound it; empty
// for any other control (a code, a combo, a box bound to nothing).
QStringList Colu_box(const QWidget* box);
// The width of a text column from the schema definitions (0: none), for a check of a value
// that no bound control holds.
int Long_col(const QString& table, const QString& column);
// The decimals a number column holds: its scale, 0 for the whole types, -1 for any other column.
int Deci_col(const QString& table, const QString& column);
// Why a number typed for a column cannot be stored as typed ("" when it can; a blank can): it does
// not read whole with the column's decimals (typedRefusal), or it lies outside what the column
// holds, or below zero where `negatives` is false ("<caption> Está Fuera de Rango !!").
QString Nume_ref(const QString& typed, const QString& caption, const QString& table, const QString& column,
                 bool negatives = true);
// The number a box or cell holds for a column as it is left (a blank reads 0), or nothing with
// the box refused and its Nume_ref told.
std::optional<Decimal> Valr_col(InputField& box, const QString& caption, const QString& table, const QString& column,
                                bool negatives = true);
// A blank bound number box that stands for 0 (an order) is given it, unless its record read it
// blank from Null; any other text is left as typed for the record to read whole or refuse, never
// cut to the figures it begins with.
void Cero_box(QLineEdit* box);
// A box bound to no record takes the width of the column it holds (a code typed to find a row, a
// panel's box) and keeps what the column holds (holdColumn); Narr_box may narrow what is typed.
QLineEdit* Long_box(QLineEdit* box, const QString& table, const QString& column);
// A box that shows a master's name beside its code: at least as wide as the longest name its
// column holds, whatever room its frame's grid would give it.
QLineEdit* Nomb_box(QLineEdit* box, const QString& table, const QString& column);

// A master table's columns from the schema definitions: its numeric key (the identity column,
// "" when none), its code (the text column of a unique key, else the first text column that takes
// no Null) and its name (the first "nomb_" column).
struct Master {
    QString table, key, code, name;
};
Master masterOf(const QString& table);
// Fills a combo with the master's rows not cancelled, by name; `blank` names the empty choice
// ("<NINGUNA>", "<TODAS>"), none without it. The items' codes are the master's codes, or its
// keys with `byKey`; `filter` adds a condition on the master's columns.
void Llen_mae(QComboBox* combo, const QString& table, const QString& blank = {}, bool byKey = false,
              const QString& filter = {});

class Record {
public:
    // The table whose row the controls show.
    explicit Record(const QString& table);
    // The read of the record refers to it: a record stays where it was declared.
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // The record's code: the box, its column and the kind named in the exists / missing
    // messages ("Especialidad"). The where clause, the insert of a new row and the delete use it.
    QLineEdit* key(QLineEdit* code, const QString& column, const QString& kind);
    // A code that is unique only within what another control holds (an area, a type): the
    // control's column joins the code in the read, the where clause, the insert of a new row and
    // the check inside the lock. The control is a text box or a combo, written as when bound.
    void within(QWidget* scope, const QString& column);
    // A control shown from a column. The kind follows the control and the column's type: a text
    // box holds text, a number or an amount (exact decimal); a date box a date, a date-time box a
    // date and time, a text box on a date column a date typed dd/mm/yyyy (see Fech_box); a check box 0/1; an option
    // group and a combo a code; a label a picture; a rich text box Qt rich text. `caption` names the field in a refusal
    // (by default its label).
    template <class W>
    W* bind(W* control, const QString& column, int flags = Bind::Upper, const QString& caption = {})
    {
        add(control, column, flags, caption);
        return control;
    }
    // A combo of another table's codes for a column that holds that table's key (or any column
    // of it): the column is written as the key of the chosen code, Null for none or a code that
    // is gone, and read back as the code of the key it holds.
    QComboBox* refer(QComboBox* combo, const QString& column, const QString& table, const QString& key,
                     const QString& code);
    // The same for a text box that takes the code of the other table's row.
    QLineEdit* refer(QLineEdit* box, const QString& column, const QString& table, const QString& key,
                     const QString& code);
    // A box only shown: a column of the other table's row whose key `column` holds, read with the
    // record and never written.
    QLineEdit* show(QLineEdit* box, const QString& column, const QString& table, const QString& key,
                    const QString& shown);
    // A value the code read adds to the bound columns ("<expression> as <name>"), for the form's
    // own reading of the row.
    void readAlso(const QString& expression) { extra_ << expression; }
    // A detail record of this one: its row is the main row's, one to one, by the main table's key
    // (or its code when it has no key) in the detail's column of that name or `column`. It is read
    // in the same join, inserted with the main row on "Nuevo" and updated by the key. A detail
    // that reads no column is only inserted: it is left out of the read.
    void join(Record& detail, const QString& column = {});
    // The same for a detail kept by the main row's code in its `column`, though the main table has
    // a key (a numbered row whose detail holds the number).
    void joinByCode(Record& detail, const QString& column);
    // The rule of "Anular" and "Eliminar"; without one, "Eliminar" deletes the row.
    void rule(std::function<Baja(const QString& action, const QString& keyLiteral)> r) { rule_ = std::move(r); }
    // The generic rule over the listed rows and references (see Baja_gen).
    void rule(const QString& records, const QString& references);
    // The same over rows and references that hold the record's key (by default its own row).
    void keyRule(const QString& references, const QString& records = {});

    const QString& table() const { return table_; }
    QLineEdit* code() const { return code_; }
    // The audit columns (alta, altabaja) stay as they were when the row is written.
    void keepAudit() { audit_ = false; }
    // "Abrir" writes only the columns whose value the user changed since the read: a column that
    // other workstations advance meanwhile (a last number issued) keeps what it holds.
    void changedOnly() { changedOnly_ = true; }
    // The table's numeric key column (its identity column; "" when it has none).
    const QString& keyColumn() const { return keyColumn_; }
    // The key of the row of the code in the box, 0 when there is none.
    int key() const;
    // " where <key column> = '<code>'" for the code in the box.
    QString where() const;
    // The select list of the bound columns, each under its column's name, for a query of the
    // table that reads the record (read() takes any recordset that holds them).
    QString columns() const;
    // The read of the record by its code, filling every bound control (Form::setCodeRead).
    CodeRead codeRead(QWidget* first) const;
    // Fills the controls from the current row; without one (null) clears them.
    void read(const Recordset* row) const;
    // The form has shown the row read (its own defaults given): a field the user leaves as shown
    // writes back what was read, so that a stored Null the form shows as its default option, an
    // unticked box or a blank order stays Null. Called once the code's read is filled.
    void settle() const;
    // Why a value cannot be stored ("" when all can): a text longer than its column, a number
    // that does not read as one or out of its column's range; then a typed date that does not read.
    QString refusal() const;
    // The set list of the bound columns ("nomb_esp='X', obse_esp=Null"); pictures are written
    // apart (see save).
    QString assignments() const;
    // The statements of the action inside the save: "Nuevo" inserts the code, "Nuevo" and
    // "Abrir" update the bound columns with the audit columns, "Anular" and "Eliminar" run the
    // rule. The row is the code's unless `where` names another. False when a statement failed
    // or the action was refused (the reason in *refused, its message style in *style). A code
    // taken meanwhile by another workstation is refused as "<kind> Existente !!", a row deleted
    // meanwhile as "<kind> Inexistente !!".
    bool save(const QString& action, QString* refused, const QString& where = {}, int* style = nullptr) const;
    // The validity of the code (Codi_req) and of the required texts (Text_req); all are checked.
    bool valid() const;
    // The required fields alone, this record's and its details' (the code is not checked).
    bool given() const;
    // Whether `other` is this record or one of its details.
    bool holds(const Record* other) const;
    // The work-log detail: the code, " - " and the first bound text.
    QString detail() const;

private:
    enum class Kind { Text, Number, Money, Date, TypedDate, DateTime, Check, Option, Code, Reference, Picture, Rich };
    struct Field {
        QWidget* control;
        QString column;
        Kind kind;
        int flags;
        QString caption;
        const schema::Column* def;
        QString refTable, refKey, refCode; // Reference: the table, its key and its code
        bool shownOnly = false;
    };
    struct Detail {
        Record* record;
        QString column;
        bool byCode = false;
    };
    void add(QWidget* control, const QString& column, int flags, const QString& caption);
    QString literal(const Field& f) const;
    void addReference(QWidget* control, const QString& column, const QString& table, const QString& key,
                      const QString& code);
    // The main row's link to its details: the key column, or the code column without one.
    QString linkColumn() const { return keyColumn_.isEmpty() ? codeColumn_ : keyColumn_; }
    bool writeDetails(const QString& action, const QString& keyLink, QString* refused, int* style) const;
    // A column's name in the read: a shown column under a name of its own beside its reference.
    static QString aliasOf(const Field& f);
    // The select list and joins of the code read: this record's columns and its details'.
    QString readColumns() const;
    QString readJoins() const;
    // "[T].<scope column> = <value> and " for a code within a scope; "" without one.
    QString scopeTerms() const;

    QString table_;
    QLineEdit* code_ = nullptr;
    QString codeColumn_;
    QString kind_;
    QString keyColumn_;
    QList<Field> fields_;
    QList<Field> scope_; // at most one
    QList<Detail> details_;
    QStringList extra_;
    bool audit_ = true;
    bool changedOnly_ = false;
    // The literal of each field as read and the value its column held, in the order of fields_: a
    // field left as it was read writes back what it read, not the control's default over Null (an
    // unticked box's 0, a blank order's 0) nor a date box's day over a time; with changedOnly
    // nothing at all.
    mutable QStringList readLiterals_;
    mutable QVariantList readValues_;
    mutable bool readRow_ = false; // the controls show a row read, not a new record
    // The literal a field writes: the control's, or what was read for one left as it was.
    QString written(qsizetype i) const;
    std::function<Baja(const QString&, const QString&)> rule_;
};

} // namespace velmor
