#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor {
class Decimal;
}

namespace velmor::schema {

// The three table builders, in the order in which a full build runs them.
enum class Builder { General, Commercial, Health }; // Tabl_sqg, Tabl_sqv, Tabl_sqs
QString builderName(Builder b);

// How a column was declared. Unstated allows Null like Null; it is kept apart so that the
// definition says exactly what was declared.
enum class Nullability { NotNull, Null, Unstated };

// The kind of database a column is kept to; Any for every column of today's tables.
enum class Engine { Any, Server, File };

// A declared type, taken apart: "decimal (12,2)" is Decimal with precision 12 and scale 2.
struct ColumnType {
    enum Base { Int, Identity, BigInt, SmallInt, Decimal, Varchar, Char, DateTime, SmallDateTime, Text, Image };
    Base base = Int;
    int length = 0;    // varchar and char
    int precision = 0; // decimal
    int scale = 0;     // decimal

    // Parses the declared form ("int identity (1,1)", "varchar (64)"); nullopt when unknown.
    static std::optional<ColumnType> parse(const QString& declared);
    // Whether a number fits: the whole types by their range, a decimal by the digits its
    // precision leaves before the point once rounded to its scale; any other type takes it.
    bool holds(const velmor::Decimal& value) const;
};

struct Column {
    QString name;
    QString type; // as declared: "varchar (64)", "int identity (1,1)", "smalldatetime"
    ColumnType parsedType;
    Nullability nullability = Nullability::Null;
    Engine engine = Engine::Any;

    bool allowsNull() const { return nullability != Nullability::NotNull; }
    bool existsOn(Engine e) const { return engine == Engine::Any || engine == e; }
};

struct Table {
    QString name;
    Builder builder = Builder::General;
    QString family; // exact, case-sensitive; empty for the tables that only the empty family builds
    QList<Column> columns;

    const Column* column(const QString& name) const; // case-insensitive
};

enum class KeyKind { Primary, Unique, Plain };

struct KeyDef {
    QString table;
    QString name;
    KeyKind kind = KeyKind::Plain;
    QStringList columns;
    bool added = false; // added by this system to the original definitions
    // A plain index kept in the byte order of its text ("pattern" lines): a search by the
    // beginning of a value can use it whatever the environment's collation.
    bool pattern = false;
    // What a plain index over a text column holds in place of the column itself.
    enum class Form {
        Column,
        // The values of its last column that are whole numbers of up to 18 digits, as bigint
        // ("whole" lines), after the plain columns before it: the highest of them (within one
        // value of those) is an index read for a query that repeats the cast and the condition
        // (ddl::wholeNumberValue, ddl::wholeNumberCondition).
        WholeNumber,
        // Its first character, then the column ("initial" lines): the highest value that begins
        // with a character is an index read for "substring(col, 1, 1) = ...".
        Initial,
    };
    Form form = Form::Column;
};

// The table and key definitions of a work environment.
class Definitions {
public:
    // The definitions compiled into the program, loaded once. A malformed definition file is a
    // build fault: the program stops with the file, line and reason.
    static const Definitions& instance();

    // Reads definition texts; on a malformed line returns nullopt and puts "file:line: reason"
    // in *error.
    static std::optional<Definitions> parse(const QByteArray& tablesText, const QByteArray& keysText, QString* error);

    const QList<Table>& tables() const { return tables_; }
    const QList<KeyDef>& keys() const { return keys_; } // in the order the key builders issue them

    const Table* table(const QString& name) const; // case-insensitive; null when unknown
    // The tables that one builder makes for a family, in build order: all of the builder's tables
    // for the empty family, the tables of the family word for a word (exact case), none otherwise.
    QList<const Table*> tablesOf(Builder builder, const QString& family) const;
    // The tables that a full build (Tabl_sqs) makes for a family: general, commercial, then
    // health-side tables, each builder with the same family.
    QList<const Table*> environmentTables(const QString& family) const;
    QList<const KeyDef*> keysOf(const QString& table) const; // case-insensitive

private:
    QList<Table> tables_;
    QList<KeyDef> keys_;
    QHash<QString, qsizetype> byName_; // upper-case name -> index in tables_
};

} // namespace velmor::schema
