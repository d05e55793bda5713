/*
 * Turns the texts of tables.def and keys.def into checked table and key definitions and answers
 * lookups over them. Each text is cut into numbered lines, which one parser per file checks field
 * by field, stopping at the first bad line with its place and reason. Tables go first and are
 * indexed by upper-case name, because each key line is checked against its table and that table's
 * columns. The shared instance is built on first use from the embedded resources, and a definition
 * that cannot be read or parsed ends the program. Lookups hand out pointers into the definitions
 * object, so they are valid only while it lives.
 */
#include "schema/definitions.h"

#include "core/decimal.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <cstdlib>

// The definition files are a resource of this static library: registering it from here makes the
// linker keep it in every program that reads the definitions.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace velmor::schema {

// These spellings are also the ones parseTables accepts in a table line, so a new builder needs an
// entry in both places.
QString builderName(Builder b)
{
    switch (b) {
    case Builder::General:
        return QStringLiteral("Tabl_sqg");
    case Builder::Commercial:
        return QStringLiteral("Tabl_sqv");
    case Builder::Health:
        return QStringLiteral("Tabl_sqs");
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when an enumerator is added without a name.
    return {};
}

// Matches the declared text exactly, letter case and spacing included: "varchar (64)" is known,
// "varchar(64)" and "VARCHAR (64)" are not. Fixed spellings are looked up first, then the two
// forms with numbers are tried.
std::optional<ColumnType> ColumnType::parse(const QString& declared)
{
    static const QHash<QString, Base> plain = {
        {QStringLiteral("int"), Int},           {QStringLiteral("int identity (1,1)"), Identity},
        {QStringLiteral("bigint"), BigInt},     {QStringLiteral("smallint"), SmallInt},
        {QStringLiteral("datetime"), DateTime}, {QStringLiteral("smalldatetime"), SmallDateTime},
        {QStringLiteral("text"), Text},         {QStringLiteral("image"), Image},
    };
    ColumnType t;
    if (const auto it = plain.constFind(declared); it != plain.cend()) {
        t.base = *it;
        return t;
    }
    // The length has one to four digits and no leading zero, so it runs from 1 to 9999 and toInt
    // cannot fail on it.
    static const QRegularExpression sized(QStringLiteral("^(varchar|char) \\(([1-9][0-9]{0,3})\\)$"));
    // Precision runs from 1 to 99 and scale from 0 to 99; the pattern cannot compare the two, so
    // that is checked after the match.
    static const QRegularExpression decimal(QStringLiteral("^decimal \\(([1-9][0-9]?),([0-9][0-9]?)\\)$"));
    if (const auto m = sized.match(declared); m.hasMatch()) {
        t.base = m.captured(1) == QLatin1String("varchar") ? Varchar : Char;
        t.length = m.captured(2).toInt();
        return t;
    }
    if (const auto m = decimal.match(declared); m.hasMatch()) {
        t.base = Decimal;
        t.precision = m.captured(1).toInt();
        t.scale = m.captured(2).toInt();
        // "decimal (2,4)" is refused here, which keeps precision - scale from being negative for a
        // parsed type. Equal values pass and leave no digits before the point.
        if (t.scale > t.precision)
            return std::nullopt;
        return t;
    }
    return std::nullopt;
}

// Within this struct the bare name Decimal is the enumerator, so the number class has to be
// written velmor::Decimal.
bool ColumnType::holds(const velmor::Decimal& value) const
{
    switch (base) {
    case SmallInt:
        // The bounds are tested on the rounded number, so a fraction alone does not make a value
        // unfit.
        return value.rounded(0) >= velmor::Decimal(-32768) && value.rounded(0) <= velmor::Decimal(32767);
    case Int:
    case Identity:
        return value.rounded(0) >= velmor::Decimal(-2147483648LL) && value.rounded(0) <= velmor::Decimal(2147483647LL);
    case Decimal: {
        // For "decimal (12,2)" this is 10, so the limit below becomes 10000000000: 9999999999.99
        // fits and 10000000000 does not.
        const int whole = precision - scale;
        // A decimal type with no precision set puts no bound on the value. Stopping at 30 whole
        // digits keeps the power of ten well inside __int128, which ends near 1.7 times 10 to the
        // 38th, while a parsed type may ask for up to 99.
        if (precision <= 0 || whole > 30)
            return true;
        __int128 limit = 1;
        for (int i = 0; i < whole; ++i)
            limit *= 10;
        // Rounding comes before the comparison because it can carry into a new digit: with
        // precision 3 and scale 1, 99.99 becomes 100.0 and no longer fits under 100.
        return value.rounded(scale).abs() < velmor::Decimal::fromUnits(limit, 0);
    }
    default:
        return true;
    }
}

// Returns a pointer into this table's own list, or null for an unknown name; changing the list or
// destroying the table invalidates it.
const Column* Table::column(const QString& name) const
{
    for (const Column& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {

// Shared by table, column and key names. Because it admits capitals only, the exact comparisons in
// the duplicate checks also rule out names that differ just in letter case.
const QRegularExpression& namePattern()
{
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return re;
}

// One meaningful line of a definition file: its number and its fields split at "|".
struct Line {
    // Counted from 1 over all lines of the text, blank ones and comments included, so that it
    // agrees with what an editor shows.
    int number = 0;
    QString keyword;
    QStringList fields;
};

// Trimming also removes the carriage return of a CRLF line. Only the keyword is split off at a
// space, so a type such as "int identity (1,1)" stays whole within its field.
QList<Line> splitLines(const QByteArray& text)
{
    QList<Line> out;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString l = lines[i].trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        Line line;
        line.number = int(i + 1);
        const qsizetype space = l.indexOf(QLatin1Char(' '));
        line.keyword = space < 0 ? l : l.left(space);
        const QString rest = space < 0 ? QString() : l.mid(space + 1);
        // Splitting an empty rest still gives one empty field, so fields[0] exists even for a
        // keyword standing alone. A closing bar counts too: "X | Tabl_sqg |" gives three fields,
        // the last one empty.
        for (const QString& f : rest.split(QLatin1Char('|')))
            line.fields << f.trimmed();
        out << line;
    }
    return out;
}

// Carries the file name and the caller's error slot, so that each check can report and leave in
// one return statement.
class Parser {
public:
    // Both pointers are kept, not copied, and must outlive the parser; error may be null, in which
    // case the reason is dropped.
    Parser(const char* file, QString* error) : file_(file), error_(error) {}

    bool fail(const Line& l, const QString& why)
    {
        if (error_)
            *error_ = QStringLiteral("%1:%2: %3").arg(QLatin1String(file_), QString::number(l.number), why);
        return false;
    }
    bool failAtEnd(const QString& why)
    {
        if (error_)
            *error_ = QStringLiteral("%1: %2").arg(QLatin1String(file_), why);
        return false;
    }

private:
    const char* file_;
    QString* error_;
};

// Appends to *tables as it reads, so a failure leaves the tables read so far in the list;
// Definitions::parse then discards the whole object.
bool parseTables(const QByteArray& text, QList<Table>* tables, QString* error)
{
    Parser p("tables.def", error);
    static const QHash<QString, Builder> builders = {
        {QStringLiteral("Tabl_sqg"), Builder::General},
        {QStringLiteral("Tabl_sqv"), Builder::Commercial},
        {QStringLiteral("Tabl_sqs"), Builder::Health},
    };
    // An empty family is valid, but its bar must still be written, since a table line needs three
    // fields.
    static const QRegularExpression familyPattern(QStringLiteral("^[A-Z]{0,8}$"));
    static const QHash<QString, Nullability> nullabilities = {
        {QStringLiteral("not null"), Nullability::NotNull},
        {QStringLiteral("null"), Nullability::Null},
        {QStringLiteral("unstated"), Nullability::Unstated},
    };
    static const QHash<QString, Engine> engines = {
        {QStringLiteral("server"), Engine::Server},
        {QStringLiteral("file"), Engine::File},
    };
    QSet<QString> names;
    QSet<QString> columnNames;
    // Where the current table was opened. A table without columns is noticed only at the next
    // table line or at the end, yet the error should name the table's own line.
    Line tableLine;
    for (const Line& l : splitLines(text)) {
        if (l.keyword == QLatin1String("table")) {
            if (!tables->isEmpty() && tables->last().columns.isEmpty())
                return p.fail(tableLine, QStringLiteral("table %1 has no columns").arg(tables->last().name));
            if (l.fields.size() != 3)
                return p.fail(l, QStringLiteral("a table line is \"table NAME | BUILDER | FAMILY\""));
            Table t;
            t.name = l.fields[0];
            if (!namePattern().match(t.name).hasMatch())
                return p.fail(l, QStringLiteral("bad table name \"%1\"").arg(t.name));
            if (names.contains(t.name))
                return p.fail(l, QStringLiteral("table %1 is defined twice").arg(t.name));
            const auto b = builders.constFind(l.fields[1]);
            if (b == builders.cend())
                return p.fail(l, QStringLiteral("unknown builder \"%1\"").arg(l.fields[1]));
            t.builder = *b;
            // Builders may repeat but not go back, by their order in the enumeration. This makes
            // the file order the build order, which environmentTables also gives by joining the
            // builders' lists.
            if (!tables->isEmpty() && int(t.builder) < int(tables->last().builder))
                return p.fail(l, QStringLiteral("table %1 of %2 comes after the tables of %3")
                                     .arg(t.name, l.fields[1], builderName(tables->last().builder)));
            t.family = l.fields[2];
            if (!familyPattern.match(t.family).hasMatch())
                return p.fail(l, QStringLiteral("bad family \"%1\"").arg(t.family));
            names.insert(t.name);
            // Column names need to be unique only within their table, so the set starts again with
            // each one.
            columnNames.clear();
            tables->append(t);
            tableLine = l;
        } else if (l.keyword == QLatin1String("column")) {
            if (tables->isEmpty())
                return p.fail(l, QStringLiteral("a column before any table"));
            if (l.fields.size() != 3 && l.fields.size() != 4)
                return p.fail(l, QStringLiteral("a column line is \"column NAME | TYPE | NULLABILITY [| ENGINE]\""));
            Column c;
            c.name = l.fields[0];
            if (!namePattern().match(c.name).hasMatch())
                return p.fail(l, QStringLiteral("bad column name \"%1\"").arg(c.name));
            if (columnNames.contains(c.name))
                return p.fail(l, QStringLiteral("column %1 appears twice in %2").arg(c.name, tables->last().name));
            c.type = l.fields[1];
            const auto type = ColumnType::parse(c.type);
            if (!type)
                return p.fail(l, QStringLiteral("unknown type \"%1\"").arg(c.type));
            c.parsedType = *type;
            const auto n = nullabilities.constFind(l.fields[2]);
            if (n == nullabilities.cend())
                return p.fail(l, QStringLiteral("nullability is \"not null\", \"null\" or \"unstated\", not \"%1\"")
                                     .arg(l.fields[2]));
            c.nullability = *n;
            // Without this field the column keeps Engine::Any, which has no spelling of its own. A
            // closing bar with nothing after it is an empty engine and is refused.
            if (l.fields.size() == 4) {
                const auto e = engines.constFind(l.fields[3]);
                if (e == engines.cend())
                    return p.fail(l, QStringLiteral("engine is \"server\" or \"file\", not \"%1\"").arg(l.fields[3]));
                c.engine = *e;
            }
            columnNames.insert(c.name);
            tables->last().columns.append(c);
        } else {
            return p.fail(l, QStringLiteral("unknown line \"%1\"").arg(l.keyword));
        }
    }
    if (tables->isEmpty())
        return p.failAtEnd(QStringLiteral("no tables"));
    // The check at each table line covers the table before it, so the last one is checked here.
    if (tables->last().columns.isEmpty())
        return p.fail(tableLine, QStringLiteral("table %1 has no columns").arg(tables->last().name));
    return true;
}

// Needs the tables and their name index in defs to be complete. Here keys points into that same
// object, which works because only the table lookup is used on defs. Unlike the tables, a text
// without any key is accepted.
bool parseKeys(const QByteArray& text, const Definitions& defs, QList<KeyDef>* keys, QString* error)
{
    Parser p("keys.def", error);
    static const QHash<QString, KeyKind> kinds = {
        {QStringLiteral("primary"), KeyKind::Primary}, {QStringLiteral("unique"), KeyKind::Unique},
        {QStringLiteral("index"), KeyKind::Plain},     {QStringLiteral("pattern"), KeyKind::Plain},
        {QStringLiteral("whole"), KeyKind::Plain},     {QStringLiteral("initial"), KeyKind::Plain},
    };
    QSet<QString> names;       // upper case: the server folds names
    QSet<QString> withPrimary; // tables that already have their primary key
    for (const Line& l : splitLines(text)) {
        const auto kind = kinds.constFind(l.keyword);
        if (kind == kinds.cend())
            return p.fail(l, QStringLiteral("unknown line \"%1\"").arg(l.keyword));
        if (l.fields.size() != 3 && l.fields.size() != 4)
            return p.fail(l, QStringLiteral("a key line is \"KIND TABLE | NAME | COLUMNS [| added]\""));
        KeyDef k;
        k.kind = *kind;
        // Four keywords share KeyKind::Plain, so the keyword itself decides what sets them apart:
        // this flag for "pattern" and the form for "whole" and "initial".
        k.pattern = l.keyword == QLatin1String("pattern");
        if (l.keyword == QLatin1String("whole"))
            k.form = KeyDef::Form::WholeNumber;
        else if (l.keyword == QLatin1String("initial"))
            k.form = KeyDef::Form::Initial;
        const Table* t = defs.table(l.fields[0]);
        if (!t)
            return p.fail(l, QStringLiteral("unknown table \"%1\"").arg(l.fields[0]));
        // Table and column names are stored as the definition spells them, not as the key line
        // does, since both lookups ignore letter case.
        k.table = t->name;
        k.name = l.fields[1];
        if (!namePattern().match(k.name).hasMatch())
            return p.fail(l, QStringLiteral("bad key name \"%1\"").arg(k.name));
        // A name holding "PK_" is what makes a primary key; an index must not look like one.
        if ((k.kind == KeyKind::Primary) != k.name.contains(QLatin1String("PK_")))
            return p.fail(l, QStringLiteral("only a primary key has \"PK_\" in its name (%1)").arg(k.name));
        if (names.contains(k.name.toUpper()))
            return p.fail(l, QStringLiteral("key name %1 is used twice").arg(k.name));
        // In PostgreSQL an index and a table of one schema cannot have the same name.
        if (defs.table(k.name))
            return p.fail(l, QStringLiteral("key name %1 is the name of a table").arg(k.name));
        // An empty piece, as in "A,,B" or an empty field, names no column and fails, so the key
        // has at least one column when its last one is read below.
        for (const QString& c : l.fields[2].split(QLatin1Char(','))) {
            const Column* col = t->column(c.trimmed());
            if (!col)
                return p.fail(l, QStringLiteral("table %1 has no column \"%2\"").arg(t->name, c.trimmed()));
            if (k.columns.contains(col->name))
                return p.fail(l, QStringLiteral("column %1 is listed twice").arg(col->name));
            k.columns << col->name;
        }
        // The server writes the expression of these forms back for a text column of a fixed
        // spelling only: an initial over one varchar, a whole number over a varchar or char last.
        const ColumnType::Base last = t->column(k.columns.last())->parsedType.base;
        if (k.form == KeyDef::Form::Initial && (k.columns.size() != 1 || last != ColumnType::Varchar))
            return p.fail(l, QStringLiteral("a \"%1\" index is over one varchar column").arg(l.keyword));
        if (k.form == KeyDef::Form::WholeNumber && last != ColumnType::Varchar && last != ColumnType::Char)
            return p.fail(l, QStringLiteral("a \"%1\" index ends with a varchar or char column").arg(l.keyword));
        if (l.fields.size() == 4) {
            if (l.fields[3] != QLatin1String("added"))
                return p.fail(l, QStringLiteral("the last field is \"added\" or nothing, not \"%1\"").arg(l.fields[3]));
            k.added = true;
        }
        if (k.kind == KeyKind::Primary) {
            if (withPrimary.contains(k.table))
                return p.fail(l, QStringLiteral("table %1 has a second primary key").arg(k.table));
            // A column declared "unstated" counts as allowing Null, so each primary key column
            // must say "not null" outright.
            for (const QString& c : k.columns)
                if (t->column(c)->allowsNull())
                    return p.fail(l, QStringLiteral("primary key column %1 allows Null").arg(c));
            withPrimary.insert(k.table);
        }
        names.insert(k.name.toUpper());
        keys->append(k);
    }
    return true;
}

} // namespace

std::optional<Definitions> Definitions::parse(const QByteArray& tablesText, const QByteArray& keysText, QString* error)
{
    Definitions d;
    if (!parseTables(tablesText, &d.tables_, error))
        return std::nullopt;
    // The index holds positions, not pointers, so it still fits after the definitions are moved or
    // copied.
    for (qsizetype i = 0; i < d.tables_.size(); ++i)
        d.byName_.insert(d.tables_[i].name.toUpper(), i);
    if (!parseKeys(keysText, d, &d.keys_, error))
        return std::nullopt;
    return d;
}

const Definitions& Definitions::instance()
{
    // Initialised once, on the first call, even when several threads make it together.
    static const Definitions defs = [] {
        // Must come before the reads, because a ":/" path opens only when its resource is
        // registered. The macro sits in a function outside the namespaces, as Qt does not allow it
        // inside one.
        initSchemaResource();
        auto read = [](const QString& path) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "velmor: schema definitions %s missing\n", qPrintable(path));
                std::abort();
            }
            return f.readAll();
        };
        QString error;
        auto d = parse(read(QStringLiteral(":/schema/tables.def")), read(QStringLiteral(":/schema/keys.def")), &error);
        if (!d) {
            std::fprintf(stderr, "velmor: schema definitions: %s\n", qPrintable(error));
            std::abort();
        }
        return std::move(*d);
    }();
    return defs;
}

const Table* Definitions::table(const QString& name) const
{
    const auto it = byName_.constFind(name.toUpper());
    return it == byName_.cend() ? nullptr : &tables_[*it];
}

// The result follows the order of the table file. A table with an empty family appears only when
// the empty family is asked for, never beside those of a named one.
QList<const Table*> Definitions::tablesOf(Builder builder, const QString& family) const
{
    QList<const Table*> out;
    for (const Table& t : tables_)
        if (t.builder == builder && (family.isEmpty() || (!t.family.isEmpty() && t.family == family)))
            out << &t;
    return out;
}

QList<const Table*> Definitions::environmentTables(const QString& family) const
{
    return tablesOf(Builder::General, family) + tablesOf(Builder::Commercial, family)
           + tablesOf(Builder::Health, family);
}

// Keeps the order of the key file; a table that is unknown or has no keys gives an empty list.
QList<const KeyDef*> Definitions::keysOf(const QString& table) const
{
    QList<const KeyDef*> out;
    for (const KeyDef& k : keys_)
        if (k.table.compare(table, Qt::CaseInsensitive) == 0)
            out << &k;
    return out;
}

} // namespace velmor::schema
