/*
 * Ties form controls to table columns: it sizes and checks boxes by the column definitions, fills
 * them from a row and writes them back as SQL. A Record collects the controls through add();
 * codeRead() builds the select, read() fills the controls and remembers what they then hold, and
 * save() checks, inserts the code, updates the rest and goes on to the detail records. What read()
 * remembers lets written() put back an untouched value exactly as stored. Bind the fields before
 * codeRead() or Form::setRecord(), and call settle() once the form has set its defaults. The Form
 * methods at the end pass validation and saving to the record.
 */
#include "framework/bindings.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/pictures.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "schema/definitions.h"

#include <QCheckBox>

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <algorithm>
#include <utility>

namespace velmor {

namespace {

using schema::ColumnType;

bool isWhole(ColumnType::Base b)
{
    return b == ColumnType::Int || b == ColumnType::Identity || b == ColumnType::BigInt || b == ColumnType::SmallInt;
}

// The decimals a number column holds; -1 for any other type.
int decimalsOf(const ColumnType& type)
{
    // A whole type takes no decimals whatever its scale says; a Decimal of scale 0 also gives 0
    // but is still not whole, so add() binds it as Money.
    if (isWhole(type.base))
        return 0;
    return type.base == ColumnType::Decimal ? type.scale : -1;
}

// Why a typed number cannot be stored in a column of that type, as Nume_ref says.
QString numberRefusal(const QString& typed, const QString& caption, const ColumnType& type, bool negatives)
{
    // Blank text leaves here, before the dereference below: typedNumber must have a value there,
    // which holds because typedRefusal has just accepted the same text with the same decimals.
    if (QString why = typedRefusal(typed, caption, decimalsOf(type)); !why.isEmpty() || typed.trimmed().isEmpty())
        return why;
    const Decimal n = *typedNumber(typed, decimalsOf(type));
    // The figures may read well and still exceed the column, as 40000 does for a SmallInt; a
    // negative is refused here only when the caller does not take them.
    if (!type.holds(n) || (!negatives && n.isNegative()))
        return caption + QStringLiteral(" Está Fuera de Rango !!");
    return QString();
}

// Why the text of a bound number box cannot be stored ("" when it can; a blank can).
QString fieldRefusal(const QString& typed, const QString& caption, const ColumnType& type, int flags)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    const std::optional<Decimal> value = typedNumber(text, decimalsOf(type));
    // Positive refuses zero as well as negatives, and comes first so that -5 is told as not valid
    // rather than as out of range.
    if (value && (flags & Bind::Positive) && value->sign() <= 0)
        return caption + QStringLiteral(" no es un Número Válido !!");
    // Negatives are let through here because the sign of a bound field is limited by its Positive
    // flag alone.
    return numberRefusal(text, caption, type, true);
}

// The label beside the control in its frame, without its colon.
QString labelOf(QWidget* control)
{
    // Works only for a control whose direct parent is laid out by a QFormLayout; otherwise, or
    // when the label is only colons and spaces, the object name serves as caption. "Precio :"
    // gives "Precio".
    if (auto* form = control->parentWidget() ? qobject_cast<QFormLayout*>(control->parentWidget()->layout()) : nullptr)
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(control))) {
            QString t = label->text();
            while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            if (!t.isEmpty())
                return t;
        }
    return control->objectName();
}

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// A bound number box is checked as it is left, as its save checks it: a text its column cannot
// hold as typed stays, marked refused, so that the confirmation stops on it and tells why. A check
// of the form's own that refused it already has told it.
class NumberLeave final : public QObject {
public:
    // The box is made the parent, so the filter is destroyed with it and needs no owner; unbind()
    // finds it among the box's children for the same reason.
    NumberLeave(QLineEdit* box, const schema::Column* def, int flags, QString caption)
        : QObject(box), box_(box), def_(def), flags_(flags), caption_(std::move(caption))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The event is only observed: returning false lets the box handle its own focus change. A
        // read-only box is skipped since the user could not correct it.
        if (watched == box_ && e->type() == QEvent::FocusOut && leftByUser(e) && !box_->isReadOnly())
            check();
        return false;
    }

private:
    void check()
    {
        if (!refusalOf(box_).isEmpty())
            return;
        const QString caption = caption_.isEmpty() ? labelOf(box_) : caption_;
        if (const QString why = fieldRefusal(box_->text(), caption, def_->parsedType, flags_); !why.isEmpty()) {
            Refu_box(box_, why, false);
            // Remembers that the mark is this filter's own, so that a later valid text takes away
            // only a refusal made here.
            refused_ = true;
        } else if (refused_) {
            refused_ = false;
            // The colour goes back to normal only while it is still the error one; a colour given
            // by other code in the meantime is kept.
            if (backColor(box_) == ErrorColor)
                Colr_fnd(box_, normalColor());
        }
    }

    QLineEdit* box_;
    const schema::Column* def_;
    int flags_;
    QString caption_;
    bool refused_ = false;
};

bool isDate(ColumnType::Base b) { return b == ColumnType::DateTime || b == ColumnType::SmallDateTime; }

// The characters a number of the column takes: its digits, a sign and a decimal separator.
// The characters a number of the column takes typed whole: its sign, its figures, the points that
// group its thousands and the decimal comma.
int numberWidth(const ColumnType& type)
{
    // One place for the sign, the figures, and a point for each full group of three after the
    // first figure: 10 figures give 1 + 10 + 3 = 14, the length of -2.147.483.648.
    const auto grouped = [](int figures) { return 1 + figures + (figures - 1) / 3; };
    switch (type.base) {
    case ColumnType::SmallInt:
        return grouped(5);
    case ColumnType::Int:
    case ColumnType::Identity:
        return grouped(10);
    case ColumnType::BigInt:
        return grouped(19);
    case ColumnType::Decimal:
        // A Decimal of precision 10 and scale 2 gives grouped(8) = 11 plus 3 for the comma and two
        // decimals, 14 in all, as -12.345.678,90. At least one whole figure is counted, for the 0
        // of 0,25. A result of 0 means no limit is known.
        return type.precision > 0
                   ? grouped(std::max(1, type.precision - type.scale)) + (type.scale > 0 ? type.scale + 1 : 0)
                   : 0;
    default:
        return 0;
    }
}

// A code, a scope or a reference is read as a code, not as a number or a text of the set list.
void unbind(QWidget* control)
{
    control->setProperty("boundColumn", QVariant());
    // A copy of the list is walked, because deleting a child removes it from the control's own
    // list. The cast is dynamic_cast since NumberLeave has no Q_OBJECT.
    const QObjectList children = control->children();
    for (QObject* child : children)
        if (dynamic_cast<NumberLeave*>(child))
            delete child;
}

} // namespace

// Gives the table and column that add() stored on the box, in that order; the list is empty for a
// null box, an unbound one or one that unbind() cleared.
QStringList Colu_box(const QWidget* box) { return box ? box->property("boundColumn").toStringList() : QStringList(); }

// An unknown table or column gives 0 here instead of stopping the program, so callers must take 0
// as no known length.
int Long_col(const QString& table, const QString& column)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    return c ? c->parsedType.length : 0;
}

// -1 covers both a column that is not a number and one that is not defined.
int Deci_col(const QString& table, const QString& column)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    return c ? decimalsOf(c->parsedType) : -1;
}

QString Nume_ref(const QString& typed, const QString& caption, const QString& table, const QString& column,
                 bool negatives)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    // A wrong table or column name is a programming error, so the program stops at once instead of
    // accepting a number that nothing has checked.
    if (!c)
        qFatal("no column %s in %s", qPrintable(column), qPrintable(table));
    return numberRefusal(typed, caption, c->parsedType, negatives);
}

// An empty optional means the text was refused, and the user has already been told. A blank box is
// not a refusal: it gives a default Decimal, so the caller cannot tell blank from zero by the
// result.
std::optional<Decimal> Valr_col(InputField& box, const QString& caption, const QString& table, const QString& column,
                                bool negatives)
{
    const QString text = box.text();
    if (const QString why = Nume_ref(text, caption, table, column, negatives); !why.isEmpty()) {
        box.refuse(why);
        Mens_box(why, MB::Exclamation);
        return std::nullopt;
    }
    Colr_fnd(box, normalBackColor());
    return blank(text) ? Decimal() : *typedNumber(text);
}

void Cero_box(QLineEdit* box)
{
    // readNull is set by Record::read() when the column came Null: such a box stays blank, so that
    // saving does not turn an unknown amount into 0.
    if (blank(box->text()) && !box->property("readNull").toBool())
        box->setText(QStringLiteral("0"));
}

QLineEdit* Long_box(QLineEdit* box, const QString& table, const QString& column)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    if (!c)
        qFatal("%s: no column %s in %s", qPrintable(box->objectName()), qPrintable(column), qPrintable(table));
    // A text column gives its own length; a number column has none and takes the width of its
    // longest written form.
    const int width = c->parsedType.length > 0 ? c->parsedType.length : numberWidth(c->parsedType);
    // A narrower limit already set on the box wins: a box held to 10 over a column of 40 stays at
    // 10. A width of 0 leaves the box as it was.
    if (width > 0)
        Long_txt(box, narrowWidth(box) > 0 ? qMin(narrowWidth(box), width) : width);
    holdColumn(box, table, column);
    return box;
}

QLineEdit* Nomb_box(QLineEdit* box, const QString& table, const QString& column)
{
    // The sample is as many letters N as the column takes: a length of 30 holds the box to thirty
    // of them.
    return Hold_box(box, QString(Long_col(table, column), u'N'));
}

// Finds a table's key, code and name columns from its definition: the first identity, the first
// text column that refuses Null, and the first whose name starts with nomb_. Key, code or name
// stays empty when no column fits, and callers test for that; an unknown table stops the program.
Master masterOf(const QString& table)
{
    Master m{table, {}, {}, {}};
    const schema::Table* t = schema::Definitions::instance().table(table);
    if (!t)
        qFatal("no table %s", qPrintable(table));
    for (const schema::Column& c : t->columns) {
        const QString name = c.name.toLower();
        const ColumnType::Base base = c.parsedType.base;
        // The order of the tests matters: a nomb_ column that refuses Null reaches the name test
        // only after an earlier column has been taken as the code.
        if (base == ColumnType::Identity && m.key.isEmpty())
            m.key = name;
        else if ((base == ColumnType::Varchar || base == ColumnType::Char) && !c.allowsNull() && m.code.isEmpty())
            m.code = name;
        else if (name.startsWith(QLatin1String("nomb_")) && m.name.isEmpty())
            m.name = name;
    }
    // A unique key of one text column names the code better than the column order.
    for (const schema::KeyDef* k : schema::Definitions::instance().keysOf(table))
        if (k->kind != schema::KeyKind::Plain && k->columns.size() == 1) {
            // The first unique or primary key made of a single text column replaces the guess made
            // by column order; keys of several columns are passed over, since no one column of
            // them names a row.
            const schema::Column* c = t->column(k->columns.first());
            if (c && (c->parsedType.base == ColumnType::Varchar || c->parsedType.base == ColumnType::Char)) {
                m.code = c->name.toLower();
                break;
            }
        }
    return m;
}

void Llen_mae(QComboBox* combo, const QString& table, const QString& blank, bool byKey, const QString& filter)
{
    const Master m = masterOf(table);
    QStringList conditions;
    // masterOf() has already stopped on an unknown table, so the definition is not null here.
    // Cancelled rows are left out only where the table has an anul column.
    if (schema::Definitions::instance().table(table)->column(QStringLiteral("anul")))
        conditions << QStringLiteral("anul is null");
    if (!filter.isEmpty())
        conditions << filter;
    // With an anul column and a filter, both terms are joined by "and"; with neither, there is no
    // where at all. The filter is put in as SQL text, so the caller must write it as such.
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(u" and ");
    Llen_cbx(combo,
             QStringLiteral("select %1, %2 from [%3]%4 order by %2").arg(byKey ? m.key : m.code, m.name, table, where),
             QString(), blank);
}

// The key column stays empty for a table without an identity; key() then gives 0 and save() links
// the details by the code.
Record::Record(const QString& table) : table_(table), keyColumn_(masterOf(table).key) {}

// Asks the database at each call, by the code now in the box, so the answer follows what is typed.
// 0 means no identity column, no code box or no such row.
int Record::key() const
{
    if (keyColumn_.isEmpty() || !code_)
        return 0;
    return Rspt_sql(QStringLiteral("select [%1].%2 from [%1]").arg(table_, keyColumn_) + where()).toInt();
}

// Only the address of the detail is kept, so it must live as long as this record. The column is
// the one in the detail's table that points back to this row.
void Record::join(Record& detail, const QString& column)
{
    details_.append({&detail, column.isEmpty() ? linkColumn() : column});
}

// The flag makes the read join and the save link use this record's code in place of its key.
void Record::joinByCode(Record& detail, const QString& column) { details_.append({&detail, column, true}); }

QLineEdit* Record::key(QLineEdit* code, const QString& column, const QString& kind)
{
    // add() is used for its column check and length limit, and the field it appends is then taken
    // out again.
    add(code, column, Bind::Upper, QString());
    fields_.removeLast(); // the code is written by the insert, never by the set list
    unbind(code);
    code_ = code;
    codeColumn_ = column;
    kind_ = kind;
    return code;
}

void Record::within(QWidget* scope, const QString& column)
{
    add(scope, column, Bind::Upper, QString());
    // Replaces any earlier scope: a record has at most one, and it becomes part of what where()
    // and the insert use to name the row.
    scope_ = {fields_.takeLast()}; // read and written with the code, never by the set list
    unbind(scope);
}

// The text ends in "and", so a further condition must follow it; without a scope it is empty and
// the condition stands alone.
QString Record::scopeTerms() const
{
    return scope_.isEmpty()
               ? QString()
               : QStringLiteral("[%1].%2 = %3 and ").arg(table_, scope_.first().column, literal(scope_.first()));
}

void Record::add(QWidget* control, const QString& column, int flags, const QString& caption)
{
    const schema::Table* t = schema::Definitions::instance().table(table_);
    const schema::Column* def = t ? t->column(column) : nullptr;
    if (!def)
        qFatal("%s: no column %s in %s", qPrintable(control->objectName()), qPrintable(column), qPrintable(table_));
    const ColumnType::Base base = def->parsedType.base;
    // The control's class decides first and the column type only splits line edits, so a combo
    // over a number column is still a Code. QDateEdit must be tested before QDateTimeEdit, its
    // base class, or dates would be bound as date-times.
    Kind kind = Kind::Text;
    if (qobject_cast<QLabel*>(control))
        kind = Kind::Picture;
    else if (qobject_cast<QTextEdit*>(control))
        kind = Kind::Rich;
    else if (dynamic_cast<OptionGroup*>(control))
        kind = Kind::Option;
    else if (qobject_cast<QComboBox*>(control))
        kind = Kind::Code;
    else if (qobject_cast<QCheckBox*>(control))
        kind = Kind::Check;
    else if (qobject_cast<QDateEdit*>(control))
        kind = Kind::Date;
    else if (qobject_cast<QDateTimeEdit*>(control))
        kind = Kind::DateTime;
    else if (qobject_cast<QLineEdit*>(control) && isDate(base))
        kind = Kind::TypedDate;
    else if (base == ColumnType::Decimal)
        kind = Kind::Money;
    else if (isWhole(base))
        kind = Kind::Number;
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        if (kind == Kind::Text && !(flags & Bind::AnyLength) && def->parsedType.length > 0)
            Long_txt(box,
                     narrowWidth(box) > 0 ? qMin(narrowWidth(box), def->parsedType.length) : def->parsedType.length);
        // A form may hold a number to fewer figures than its column (an order of two digits).
        else if ((kind == Kind::Number || kind == Kind::Money) && numberWidth(def->parsedType) > 0
                 && box->maxLength() > numberWidth(def->parsedType))
            Long_txt(box, numberWidth(def->parsedType));
        else if (kind == Kind::TypedDate)
            Fech_box(box, flags & Bind::Required);
        if (flags & Bind::AsTyped)
            keepCase(box);
        // Lets other code ask through Colu_box() which column a box writes. Dates are left out,
        // and unbind() clears it for codes, scopes and references.
        if (kind == Kind::Text || kind == Kind::Number || kind == Kind::Money)
            box->setProperty("boundColumn", QStringList{table_, column});
        if (kind == Kind::Number || kind == Kind::Money)
            new NumberLeave(box, def, flags, caption);
    }
    fields_.append({control, column, kind, flags, caption, def, {}, {}, {}});
    // The form's check sees a required field on any record, also one the form writes itself.
    if (flags & Bind::Required)
        for (QWidget* w = control; w; w = w->parentWidget())
            if (auto* form = qobject_cast<Form*>(w)) {
                // The walk goes up to the nearest Form, so the control must already be placed
                // inside it when it is bound; with no Form above, only the record's own valid() or
                // given() checks the field.
                form->watchRequired(*this);
                break;
            }
}

void Record::addReference(QWidget* control, const QString& column, const QString& table, const QString& key,
                          const QString& code)
{
    add(control, column, Bind::Upper, QString());
    unbind(control); // a code of the other table, read as codes are
    Field& f = fields_.last();
    // add() chose the kind from the control and the referring column; as a Reference the field is
    // instead read and written through a lookup in the other table.
    f.kind = Kind::Reference;
    f.refTable = table;
    f.refKey = key;
    f.refCode = code;
}

QComboBox* Record::refer(QComboBox* combo, const QString& column, const QString& table, const QString& key,
                         const QString& code)
{
    addReference(combo, column, table, key, code);
    return combo;
}

QLineEdit* Record::refer(QLineEdit* box, const QString& column, const QString& table, const QString& key,
                         const QString& code)
{
    addReference(box, column, table, key, code);
    // add() sized the box for the key column that refers, but what is typed is the other table's
    // code, so its length applies.
    Long_txt(box, Long_col(table, code));
    return box;
}

QLineEdit* Record::show(QLineEdit* box, const QString& column, const QString& table, const QString& key,
                        const QString& shown)
{
    addReference(box, column, table, key, shown);
    // A shown field is read but left out of every update, since the box holds a text of the other
    // table and not a value for this column.
    fields_.last().shownOnly = true;
    // The box shows the other table's column, not the key that refers to it: a name is not held
    // to the width of a ten-figure key.
    box->setMaximumWidth(QWIDGETSIZE_MAX);
    Long_txt(box, qMax(1, Long_col(table, shown)));
    return box;
}

void Record::rule(const QString& records, const QString& references)
{
    // Kept until save() runs it for Anular or Eliminar; the key it gets is the code as a text
    // literal. The strings are copied, so the caller's need not live on.
    rule_ = [records, references](const QString& action, const QString& key) {
        return Baja_gen(action, records, key, references);
    };
}

// For tables whose references hold the numeric key and not the code. Without a list of records,
// only this record's own row is cancelled or deleted.
void Record::keyRule(const QString& references, const QString& records)
{
    const QString rows = records.isEmpty() ? QStringLiteral("[%1].%2").arg(table_, keyColumn_) : records;
    // The code passed in is ignored and the key is looked up when the rule runs. The rule holds
    // this record's address, so the record must not be moved or copied after this call.
    rule_ = [this, rows, references](const QString& action, const QString&) {
        return Baja_gen(action, rows, Lite_rgt(key()), references);
    };
}

// Built from the controls as they stand at the call, so editing the code or the scope afterwards
// names another row. It begins with a space and "where", ready to follow a statement.
QString Record::where() const
{
    return QStringLiteral(" where ") + scopeTerms()
           + QStringLiteral("[%1].%2 = %3").arg(table_, codeColumn_, Lite_txt(code_ ? code_->text() : QString()));
}

QString Record::columns() const
{
    QStringList list;
    for (const Field& f : fields_)
        if (f.kind == Kind::Reference)
            // The other table under an alias of its own: the record's table may be that one.
            list << QStringLiteral("(select r.%1 from [%2] r where r.%3 = [%4].%5) as %6")
                        .arg(f.refCode, f.refTable, f.refKey, table_, f.column, aliasOf(f));
        else
            list << QStringLiteral("[%1].%2").arg(table_, f.column);
    // Each reference comes as a subselect named by aliasOf(), the same name read() asks the row
    // for; the two must stay in step.
    return list.join(QStringLiteral(", "));
}

// A key column may be both referred to and shown. The shown field takes a name of its own, so medi
// showing nomb is read as medi_nomb and does not clash with medi itself.
QString Record::aliasOf(const Field& f) { return f.shownOnly ? f.column + QStringLiteral("_") + f.refCode : f.column; }

// One select serves the record and its details, and read() finds values by bare column name, so a
// name bound in two joined tables would be ambiguous.
QString Record::readColumns() const
{
    QStringList list;
    if (!fields_.isEmpty())
        list << columns();
    list << extra_;
    for (const Detail& d : details_)
        if (const QString more = d.record->readColumns(); !more.isEmpty())
            list << more;
    return list.join(QStringLiteral(", "));
}

// The join is an inner one: a main row lacking the row of a detail that shows something is not
// found at all. Each detail's own joins follow it, since they refer to its table.
QString Record::readJoins() const
{
    QString joins;
    for (const Detail& d : details_)
        // A detail that shows nothing is only made with the main row: a row without it still reads.
        if (!d.record->readColumns().isEmpty())
            joins += QStringLiteral(" inner join [%1] on [%1].%2 = [%3].%4")
                         .arg(d.record->table_, d.column, table_, d.byCode ? codeColumn_ : linkColumn())
                     + d.record->readJoins();
    return joins;
}

CodeRead Record::codeRead(QWidget* first) const
{
    QString columns = readColumns();
    if (schema::Definitions::instance().table(table_)->column(QStringLiteral("anul")))
        columns += QStringLiteral(", [%1].anul").arg(table_);
    // The column list and joins are fixed here, while the scope and the code are put in at each
    // read. A field bound later would be missing from the select although read() still asks for
    // it.
    const QString select = QStringLiteral("select %1 from [%2]%3 where ").arg(columns, table_, readJoins());
    const QString byCode = QStringLiteral("[%1].%2 = ").arg(table_, codeColumn_);
    CodeRead read;
    read.code = code_;
    read.sql = [this, select, byCode](const QString& code) { return select + scopeTerms() + byCode + Lite_txt(code); };
    // The method is named in full because the local variable read hides it here.
    read.fill = [this](const Recordset* row) { Record::read(row); };
    read.first = first;
    read.kind = kind_;
    return read;
}

// A null row empties the controls for a new record. The same row is handed to the details, which
// were selected along with it.
void Record::read(const Recordset* row) const
{
    readValues_.clear();
    // Kept to tell later whether a row was read: written() and settle() only test it for null.
    readRow_ = row;
    for (const Field& f : fields_) {
        const QVariant v = row ? row->field(aliasOf(f)) : QVariant();
        readValues_ << v;
        f.control->setProperty("readNull", row && v.isNull());
        switch (f.kind) {
        case Kind::Money: {
            // The column's scale fixes the decimals shown: 12.5 in a column of scale 2 shows as
            // 12,50.
            const int scale = f.def->parsedType.scale;
            static_cast<QLineEdit*>(f.control)->setText(
                v.isNull() ? QString() : Decimal::fromVariant(v).toString(QLatin1Char(','), scale));
            break;
        }
        case Kind::Option:
            static_cast<OptionGroup*>(f.control)->setCode(regionalText(v));
            break;
        case Kind::Picture: {
            auto* label = static_cast<QLabel*>(f.control);
            // Cleared before the new picture loads, so that the tag of the record shown before
            // does not carry over to this one.
            label->setProperty("Tag", QString());
            Imag_crg(label, v.toByteArray());
            break;
        }
        case Kind::TypedDate: {
            const QDateTime at = v.toDateTime();
            static_cast<QLineEdit*>(f.control)->setText(at.isValid() ? at.date().toString(DateShape) : QString());
            break;
        }
        case Kind::DateTime: {
            auto* box = static_cast<QDateTimeEdit*>(f.control);
            const QDateTime at = v.toDateTime();
            // The control cannot be blank, so a missing date-time shows the present one; written()
            // still puts back Null while it is untouched and the column allows it.
            box->setDateTime(at.isValid() ? at : seams().now());
            break;
        }
        default:
            Rest_ctl(!row, {{f.control, v}});
            break;
        }
    }
    // Taken from the controls once they are all filled, not from the row: a value that a control
    // shows rounded or reformatted then does not count as changed. Pictures take an empty place so
    // that the index matches fields_.
    readLiterals_.clear();
    for (const Field& f : fields_)
        readLiterals_ << (f.kind == Kind::Picture ? QString() : literal(f));
    for (const Detail& d : details_)
        d.record->read(row);
}

// Gives the SQL value for field i, which indexes fields_, readValues_ and readLiterals_ alike. A
// changed field writes what its control holds; an unchanged one writes what was read wherever the
// control could not show it fully.
QString Record::written(qsizetype i) const
{
    const Field& f = fields_.at(i);
    const QString value = literal(f);
    // Without a row read, a new record writes what its controls hold.
    if (!readRow_ || value != readLiterals_.value(i))
        return value;
    const QVariant read = readValues_.value(i);
    // A control may be unable to show Null, as an unchecked box: left untouched it writes Null
    // again, not 0. A column that refuses Null takes the control's value.
    if (read.isNull())
        return f.def->allowsNull() ? QStringLiteral("Null") : value;
    switch (f.kind) {
    case Kind::Date:
    case Kind::TypedDate:
        // The control shows only the day. An untouched 5 March 14:30 is written back with its
        // hour, where the control's own value would make it midnight.
        return Lite_fhr(read);
    case Kind::Option: {
        // A stored code that no option stands for is kept, not turned into the default shown.
        const QString text = regionalText(read);
        return isWhole(f.def->parsedType.base) ? Lite_num(text) : Lite_txt(text);
    }
    case Kind::Rich:
        // The stored text is written back because toHtml() would rewrite the markup of a text
        // nobody edited.
        return Lite_txt(read.toString());
    default:
        return value;
    }
}

// Must run after read() and the form's defaults but before the user edits: an edit made earlier
// would be taken as the starting state and could be lost on save. The values read are kept, so a
// default shown over a Null column is still saved as Null.
void Record::settle() const
{
    // What the form shows once it has given its own defaults over the row read: a field still
    // showing that is left as it was read.
    if (readRow_) {
        readLiterals_.clear();
        for (const Field& f : fields_)
            readLiterals_ << (f.kind == Kind::Picture ? QString() : literal(f));
    }
    for (const Detail& d : details_)
        d.record->settle();
}

// Gives the first reason found: texts and numbers in binding order, then typed dates, then the
// details. Nothing is shown here; the caller tells the reason.
QString Record::refusal() const
{
    for (const Field& f : fields_) {
        const QString caption = f.caption.isEmpty() ? labelOf(f.control) : f.caption;
        if (f.kind == Kind::Text) {
            const QString text = static_cast<QLineEdit*>(f.control)->text();
            // The length is measured on the text as literal() will write it, normalized unless
            // bound AsTyped; spacing that normalizing removes must not cause a refusal.
            const QString stored = (f.flags & Bind::AsTyped) ? text : Norm_txt(text);
            if (QString why = Long_ref(stored, caption, f.def->parsedType.length); !why.isEmpty())
                return why;
        } else if (f.kind == Kind::Number || f.kind == Kind::Money) {
            const QString text = static_cast<QLineEdit*>(f.control)->text();
            if (const QString why = fieldRefusal(text, caption, f.def->parsedType, f.flags); !why.isEmpty())
                return why;
        }
    }
    // A date that does not read was told when it was left; it is not stored as none.
    for (const Field& f : fields_)
        if (f.kind == Kind::TypedDate) {
            auto* box = static_cast<QLineEdit*>(f.control);
            // A blank date passes, since whether one is required is given()'s matter. Text that
            // does not read must stop here, as literal() would only have an invalid date to write.
            if (!blank(box->text()) && !typedDate(box).isValid()) {
                Colr_fnd(box, ErrorColor);
                return QStringLiteral("Fecha Incorrecta !!");
            }
        }
    for (const Detail& d : details_)
        if (QString why = d.record->refusal(); !why.isEmpty())
            return why;
    return QString();
}

// Turns what the control holds now into SQL text. read() and settle() keep this text and written()
// compares against it, so the same content must give the same text each time.
QString Record::literal(const Field& f) const
{
    const bool whole = isWhole(f.def->parsedType.base);
    switch (f.kind) {
    case Kind::Text: {
        const QString text = static_cast<QLineEdit*>(f.control)->text();
        return (f.flags & Bind::AsTyped) ? Lite_txt(text) : Lite_nrm(text);
    }
    case Kind::Number:
    case Kind::Money: {
        const QString text = static_cast<QLineEdit*>(f.control)->text();
        if (blank(text))
            return f.def->allowsNull() ? QStringLiteral("Null") : QStringLiteral("0");
        // The number the refusal check read, never another reading of the same text.
        if (const std::optional<Decimal> value = typedNumber(text, decimalsOf(f.def->parsedType)))
            return Lite_num(QVariant::fromValue(*value));
        return Lite_num(text);
    }
    case Kind::Date:
        return Lite_fch(static_cast<QDateEdit*>(f.control)->date());
    case Kind::TypedDate:
        return Lite_fch(typedDate(static_cast<QLineEdit*>(f.control)));
    case Kind::DateTime:
        return Lite_fhr(static_cast<QDateTimeEdit*>(f.control)->dateTime());
    case Kind::Check:
        return static_cast<QCheckBox*>(f.control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Option: {
        const QString code = static_cast<OptionGroup*>(f.control)->code();
        // No option chosen is written as Null, whether or not the column allows it.
        if (code.isEmpty())
            return QStringLiteral("Null");
        return whole ? Lite_num(code) : Lite_txt(code);
    }
    case Kind::Code: {
        auto* combo = static_cast<QComboBox*>(f.control);
        return whole ? Codn_cbx(combo) : Cods_cbx(combo);
    }
    case Kind::Reference: {
        // Only the code is known here, so the database looks up the key inside the statement; a
        // code that matches no row makes the subselect Null.
        auto* box = qobject_cast<QLineEdit*>(f.control);
        // The row of exactly the code given, or none.
        return QStringLiteral("(select r.%1 from [%2] r where r.%3 = %4)")
            .arg(f.refKey, f.refTable, f.refCode,
                 box ? Lite_txt(box->text()) : Cods_cbx(static_cast<QComboBox*>(f.control)));
    }
    case Kind::Rich: {
        auto* rich = static_cast<QTextEdit*>(f.control);
        // Emptiness is judged by the plain text because toHtml() returns markup even for an empty
        // document.
        return blank(rich->toPlainText()) ? QStringLiteral("Null") : Lite_txt(rich->toHtml());
    }
    case Kind::Picture:
        // Pictures have no literal: save() sends each in an update of its own, as a parameter.
        break;
    }
    return QString();
}

QString Record::assignments() const
{
    QStringList set;
    for (qsizetype i = 0; i < fields_.size(); ++i)
        if (const Field& f = fields_.at(i); f.kind != Kind::Picture && !f.shownOnly)
            set << f.column + QLatin1Char('=') + written(i);
    return set.join(QStringLiteral(", "));
}

// True means the action went through or there was nothing to do. False with a text in refused is a
// rule to tell the user; false without one is a failed statement. A where clause is given only for
// a detail, whose row is named by its link and not by a code.
bool Record::save(const QString& action, QString* refused, const QString& where, int* style) const
{
    const QString row = where.isEmpty() ? this->where() : where;
    if (action == Act::Anular || action == Act::Eliminar) {
        if (!code_)
            return true;
        const QString key = Lite_txt(code_->text());
        if (!rule_ && !scope_.isEmpty()) {
            // The code alone names a row in every scope: the row is the where clause's.
            return action == Act::Anular ? Grab_sql(
                       QStringLiteral("update [%1] set anul = case when anul is null then now() end").arg(table_) + row)
                                         : Elim_sql(QStringLiteral("delete from [%1]").arg(table_) + row);
        }
        // With no rule set, only the row of this code is cancelled or deleted, and no references
        // are searched.
        const Baja done = rule_ ? rule_(action, key)
                                : Baja_gen(action, QStringLiteral("[%1].%2").arg(table_, codeColumn_), key, QString());
        if (done.refused())
            *refused = done.message;
        // A failed statement returns false and leaves refused empty, so Grab_rec() does not tell a
        // second time what the SQL layer has shown.
        return done.ok();
    }
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Checked before the first statement, so a refused value of this record leaves nothing of it
    // half written.
    if (const QString why = refusal(); !why.isEmpty()) {
        *refused = why;
        return false;
    }
    // Inside the lock: another workstation may have stored or deleted the code since it was read.
    if (code_ && where.isEmpty()) {
        const bool stored =
            !Rspt_sql(QStringLiteral("select [%1].%2 from [%1]").arg(table_, codeColumn_) + this->where()).isEmpty();
        // Refuses in two cases: Nuevo with the code already stored, and Abrir with the code gone.
        // A detail comes with a where clause and skips this test.
        if (stored == (action == Act::Nuevo)) {
            *refused = kind_ + (stored ? QStringLiteral(" Existente !!") : QStringLiteral(" Inexistente !!"));
            if (style)
                *style = MB::Exclamation;
            return false;
        }
    }
    // The details' link: the key the insert returns, or the code.
    QString link;
    // The insert gives only the scope and the code; the update further down fills in the rest. The
    // table must therefore accept a row with just these columns.
    if (action == Act::Nuevo && code_) {
        QString columns = codeColumn_, values = Lite_txt(code_->text());
        if (!scope_.isEmpty()) {
            columns.prepend(scope_.first().column + QStringLiteral(", "));
            values.prepend(literal(scope_.first()) + QStringLiteral(", "));
        }
        const QString insert = QStringLiteral("insert into [%1] (%2) values (%3)").arg(table_, columns, values);
        if (keyColumn_.isEmpty()) {
            if (!Grab_sql(insert))
                return false;
        } else {
            // The returned key is needed to link the details; an empty answer means no row was
            // inserted.
            link = Rspt_sql(insert + QStringLiteral(" returning ") + keyColumn_);
            if (link.isEmpty())
                return false;
        }
    }
    // The key is looked up only if some detail needs it; details joined by code use the code
    // itself.
    const bool keyed = std::any_of(details_.begin(), details_.end(), [](const Detail& d) { return !d.byCode; });
    if (link.isEmpty() && keyed) {
        // On Abrir the key is read back by the code. A key of 0 means no row, and stopping here
        // keeps details from being written against a parent that does not exist.
        link = keyColumn_.isEmpty() ? Lite_txt(code_ ? code_->text() : QString()) : QString::number(key());
        if (link == u"0")
            return false;
    }
    QString set = assignments();
    // Only fields whose control differs from what read() or settle() noted are written, so another
    // user's change to an untouched column survives. A new record still writes all its fields.
    if (changedOnly_ && action == Act::Abrir) {
        QStringList changed;
        for (qsizetype i = 0; i < fields_.size(); ++i) {
            const Field& f = fields_.at(i);
            if (f.kind == Kind::Picture || f.shownOnly)
                continue;
            if (literal(f) != readLiterals_.value(i))
                changed << f.column + QLatin1Char('=') + written(i);
        }
        set = changed.join(QStringLiteral(", "));
    }
    // The audit columns are added even when no field changed, so for an audited table the update
    // still runs.
    if (audit_ && schema::Definitions::instance().table(table_)->column(QStringLiteral("alta")))
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + Alta_sql();
    // With nothing to set, the statement is skipped, since an update with an empty set list is not
    // valid SQL.
    if (!set.isEmpty() && !Grab_sql(QStringLiteral("update [%1] set ").arg(table_) + set + row))
        return false;
    for (const Field& f : fields_)
        if (f.kind == Kind::Picture
            && !Grab_img(static_cast<QLabel*>(f.control),
                         QStringLiteral("update [%1] set %2=$1").arg(table_, f.column) + row, refused))
            return false;
    // Details come last: on Nuevo their rows refer to the main row, which must exist by then.
    return writeDetails(action, link, refused, style);
}

bool Record::writeDetails(const QString& action, const QString& keyLink, QString* refused, int* style) const
{
    for (const Detail& d : details_) {
        const QString& table = d.record->table_;
        // The link is already an SQL literal, a quoted code or a key in figures, because it goes
        // straight into the statements below.
        const QString link = d.byCode ? Lite_txt(code_->text()) : keyLink;
        // A server trigger may have made the detail row with the main one.
        if (action == Act::Nuevo
            && !Grab_sql(QStringLiteral("insert into [%1] (%2) select %3 where not exists "
                                        "(select 1 from [%1] d where d.%2 = %3)")
                             .arg(table, d.column, link)))
            return false;
        // The detail is saved as Abrir even for a new record, as its row exists by now; the where
        // clause names that row by its link. The first failure ends the save.
        if (!d.record->save(Act::Abrir, refused, QStringLiteral(" where [%1].%2 = %3").arg(table, d.column, link),
                            style))
            return false;
    }
    return true;
}

bool Record::valid() const
{
    // The code is checked before given() is called, and given() always runs, so a missing code and
    // the missing fields are marked in one pass.
    const bool coded = !code_ || !Codi_req(code_).isEmpty();
    return given() && coded;
}

// True for the record itself and for details at any depth; Vali_frm() uses it to avoid checking a
// record twice.
bool Record::holds(const Record* other) const
{
    if (other == this)
        return true;
    for (const Detail& d : details_)
        if (d.record->holds(other))
            return true;
    return false;
}

// Checks go on after the first failure, each call standing before "&& ok", so that all the missing
// fields are marked at once. Only texts, combos and typed dates are tested: Required on other
// kinds has no effect here.
bool Record::given() const
{
    bool ok = true;
    for (const Field& f : fields_)
        if ((f.flags & Bind::Required) && f.kind == Kind::Text)
            ok = Text_req(static_cast<QLineEdit*>(f.control)) && ok;
        else if ((f.flags & Bind::Required) && f.kind == Kind::Code) {
            auto* combo = static_cast<QComboBox*>(f.control);
            const bool chosen = !Codi_cbx(combo).isEmpty();
            // An Unpainted combo still fails the check when nothing is chosen; it just keeps its
            // colour.
            if (!(f.flags & Bind::Unpainted))
                Colr_fnd(combo, chosen ? normalColor() : ErrorColor);
            ok = chosen && ok;
        } else if ((f.flags & Bind::Required) && f.kind == Kind::TypedDate
                   && !typedDate(static_cast<QLineEdit*>(f.control)).isValid()) {
            Colr_fnd(f.control, ErrorColor);
            ok = false;
        }
    // Details are asked through valid(), so one with a code box of its own must have that filled
    // in as well.
    for (const Detail& d : details_)
        ok = d.record->valid() && ok;
    return ok;
}

// Joins the code and the first text field bound, as in "A1 - Lopez"; the order of binding
// therefore decides which text appears. Without a code box it is empty.
QString Record::detail() const
{
    QString name;
    for (const Field& f : fields_)
        if (f.kind == Kind::Text) {
            name = static_cast<QLineEdit*>(f.control)->text();
            break;
        }
    return code_ ? code_->text() + QStringLiteral(" - ") + name : QString();
}

// ---- the record of a form and the bound fields of a grid, beside Record ----

void Form::setRecord(Record& record, QWidget* first)
{
    // The form keeps the address, so the record must outlive its use here. Call this after binding
    // the fields, since codeRead() fixes the select; a record without a code gets no read by code.
    record_ = &record;
    if (record.code())
        setCodeRead(record.codeRead(first));
}

void Form::Anul_grd(const Record& record, const QString& message)
{
    // The query is built when it is asked for, not now, so it follows the code then in the box.
    // The record is held by reference.
    Anul_grd([&record] { return QStringLiteral("select [%1].anul from [%1]").arg(record.table()) + record.where(); },
             message);
}

bool Form::Grab_rec(const Record& record, const QString& action, const QString& where)
{
    QString why;
    // Critical unless save() lowers it, as it does for a code that already exists or is gone.
    int style = MB::Critical;
    if (record.save(action, &why, where, &style))
        return true;
    // An empty reason means a statement failed and was already shown, so nothing more is told.
    return why.isEmpty() ? false : refuse(why, style);
}

void Form::watchRequired(const Record& record)
{
    // add() calls this once for each required field, so a record with several would otherwise be
    // listed, and checked, several times.
    if (!required_.contains(&record))
        required_.append(&record);
}

bool Form::Vali_frm(const QString&)
{
    bool ok = !record_ || record_->valid();
    // Each watched record is checked once: through the record that holds it as a detail, if any.
    for (const Record* r : std::as_const(required_)) {
        // A record is skipped when the form's record, or another watched one, is it or contains
        // it, because valid() and given() already go down through the details.
        const bool held = (record_ && record_->holds(r))
                          || std::any_of(required_.cbegin(), required_.cend(),
                                         [r](const Record* other) { return other != r && other->holds(r); });
        if (!held)
            ok = r->given() && ok;
    }
    return ok;
}
void Form::settleRecord()
{
    if (record_)
        record_->settle();
}
// A form without a record reports success, having nothing to write.
bool Form::Grab_frm(const QString& action) { return !record_ || Grab_rec(*record_, action); }
QString Form::Deta_trb(const QString&) const { return record_ ? record_->detail() : QString(); }

template <class W>
W* Grid::field(Record& record, const QString& name, const QString& label, const QString& column, Cell at, int flags,
               const QString& caption)
{
    // The label doubles as the caption in refusals unless another is given, for labels too short
    // or unclear to stand in a message.
    return record.bind(field<W>(name, label, at), column, flags, caption.isEmpty() ? label : caption);
}

// The template's body is in this file only, so each control type used elsewhere needs a line here;
// a new one without it fails at link time.
template QLineEdit* Grid::field<QLineEdit>(Record&, const QString&, const QString&, const QString&, Cell, int,
                                           const QString&);
template QComboBox* Grid::field<QComboBox>(Record&, const QString&, const QString&, const QString&, Cell, int,
                                           const QString&);
template QDateEdit* Grid::field<QDateEdit>(Record&, const QString&, const QString&, const QString&, Cell, int,
                                           const QString&);
template QTextEdit* Grid::field<QTextEdit>(Record&, const QString&, const QString&, const QString&, Cell, int,
                                           const QString&);

} // namespace velmor
