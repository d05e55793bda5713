#pragma once

// Controls bound to the columns of one table. A form declares once which control shows which
// column; the type and width come from the schema definitions, and the record reads the row into
// the controls, checks the values against their columns and writes them with the literal
// builder of each column's type.
#include "framework/bajagen.h"
#include "framework/form.h"

#include <QList>
#include <QString>
#include <functional>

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
    Required = 4,  // a text that must be given (Text_req)
};
}

// The width of a text column from the schema definitions (0: none), for a check of a value
// that no bound control holds.
int Long_col(const QString& table, const QString& column);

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
    // The rule of "Anular" and "Eliminar"; without one, "Eliminar" deletes the row.
    void rule(std::function<Baja(const QString& action, const QString& keyLiteral)> r) { rule_ = std::move(r); }
    // The generic rule over the listed rows and references (see Baja_gen).
    void rule(const QString& records, const QString& references);

    const QString& table() const { return table_; }
    QLineEdit* code() const { return code_; }
    // " where <key column> = '<code>'" for the code in the box.
    QString where() const;
    // The select list of the bound columns, each under its column's name, for a query of the
    // table that reads the record (read() takes any recordset that holds them).
    QString columns() const;
    // The read of the record by its code, filling every bound control (Form::setCodeRead).
    CodeRead codeRead(QWidget* first) const;
    // Fills the controls from the current row; without one (null) clears them.
    void read(const Recordset* row) const;
    // Why a value cannot be stored ("" when all can): a text longer than its column, a number
    // that does not read as one or out of its column's range; then a typed date that does not read.
    QString refusal() const;
    // The set list of the bound columns ("nomb_esp='X', obse_esp=Null"); pictures are written
    // apart (see save).
    QString assignments() const;
    // The statements of the action inside the save: "Nuevo" inserts the code, "Nuevo" and
    // "Abrir" update the bound columns with the audit columns, "Anular" and "Eliminar" run the
    // rule. The row is the code's unless `where` names another. False when a statement failed
    // or the action was refused (the reason in *refused).
    bool save(const QString& action, QString* refused, const QString& where = {}) const;
    // The validity of the code (Codi_req) and of the required texts (Text_req); all are checked.
    bool valid() const;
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
    };
    void add(QWidget* control, const QString& column, int flags, const QString& caption);
    QString literal(const Field& f) const;

    QString table_;
    QLineEdit* code_ = nullptr;
    QString codeColumn_;
    QString kind_;
    QList<Field> fields_;
    std::function<Baja(const QString&, const QString&)> rule_;
};

} // namespace velmor
