/*
 * Reads rows from the reference database on Cnx_auxi and turns each value into an SQL literal,
 * which goes into insert statements for the environment being seeded. Bulk copying runs from
 * Seed_copy through Seed_rows, Seed_rst and Seed_qry, which checks the columns before a row is
 * handed over. Keys are not copied but translated through a code: the reference key gives the
 * code, and the code gives the environment's key. The reference catalog must therefore be open,
 * and the environment's rows of a table must be written, before its keys are mapped.
 */
#include "admin/logic/seedcopy.h"

#include "core/connection.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QDateTime>
#include <QFileInfo>

namespace velmor {

namespace {

// The reference files keep dates as ISO text, which the workstation's date reading does not take.
QVariant referenceDate(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    // The whole text must fit a format, so the order only saves attempts: "2024-03-05" fails the
    // first three and is read by the last as midnight of that day.
    const QString text = value.toString().trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    // Text in no ISO form goes on unchanged, for Lite_fhr to read in its own way.
    return value;
}

QString bracketed(const QString& table) { return QLatin1Char('[') + table + QLatin1Char(']'); }

// The query of the environment's key of the row of a code (a literal).
QString keyOfCode(const QString& table, const QString& keyColumn, const QString& codeColumn, const QString& code)
{
    // `code` is joined in as it stands, so it must already be a literal: table T, key k, column c
    // and code 'A' give: select k from [T] where [T].c = 'A'.
    return QStringLiteral("select ") + keyColumn + QStringLiteral(" from ") + bracketed(table)
           + QStringLiteral(" where ") + bracketed(table) + QLatin1Char('.') + codeColumn + QStringLiteral(" = ")
           + code;
}

} // namespace

QString Seed_lit(const QVariant& value, SeedForm form)
{
    // Text leaves the switch and shares the Lite_var ending, which quotes the value.
    switch (form) {
    case SeedForm::Norm:
        return Lite_nrm(value.toString());
    case SeedForm::Number:
        return Lite_num(value);
    case SeedForm::Key:
        return Lite_rgt(value);
    case SeedForm::Stamp:
        return Lite_fhr(referenceDate(value));
    case SeedForm::Constant:
        return value.toString();
    case SeedForm::Text:
        break;
    }
    return Lite_var(value);
}

Recordset Seed_qry(const QString& sql, const QString& table, const QStringList& columns)
{
    Recordset rs = Abre_rst(sql, false, Cnx_auxi);
    if (!rs.isOpen())
        return rs;
    // The check looks at the result's fields, not its rows, so a missing column is told even when
    // the table is empty.
    for (const QString& column : columns)
        if (rs.fieldIndex(column) < 0) {
            const QString catalog = Cnx_auxi ? QFileInfo(Cnx_auxi->filePath()).completeBaseName() : QString();
            Mens_box(QStringLiteral("La Tabla ") + table + QStringLiteral(" de la Base de Referencia ") + catalog
                         + QStringLiteral(" No Tiene la Columna ") + column
                         + QStringLiteral(", No es Posible Continuar con la Generación !!"),
                     MB::Critical);
            // A recordset that is not open stands for both failures, so callers need a single
            // isOpen() test.
            return Recordset();
        }
    return rs;
}

Recordset Seed_rst(const QString& table, const QStringList& columns, const QString& order)
{
    QString sql = QStringLiteral("select * from ") + bracketed(table);
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    return Seed_qry(sql, table, columns);
}

bool Seed_rows(const QString& table, const QStringList& columns, const std::function<bool(const Recordset&)>& row,
               const QString& order)
{
    Recordset rs = Seed_rst(table, columns, order);
    if (!rs.isOpen())
        return false;
    // An empty table is a success. When `row` stops the loop, what it did for earlier rows stays
    // done.
    for (; !rs.eof(); rs.moveNext())
        if (!row(rs))
            return false;
    return true;
}

bool Seed_copy(const QString& table, const QList<SeedColumn>& columns, const QString& order)
{
    // The two lists differ: columns a, b (Number, from c) and d (Constant, from 1) are written as
    // a, b, d, while only a and c are looked for in the reference table.
    QStringList written, read;
    for (const SeedColumn& c : columns) {
        written << c.name;
        if (c.form != SeedForm::Constant)
            read << (c.from.isEmpty() ? c.name : c.from);
    }
    const QString head = QStringLiteral("insert into ") + bracketed(table) + QStringLiteral(" (")
                         + written.join(QStringLiteral(", ")) + QStringLiteral(") values (");
    return Seed_rows(
        table, read,
        [&](const Recordset& rs) {
            QStringList values;
            // Values must follow the order of `columns`, since the names in `head` were joined in
            // that order.
            for (const SeedColumn& c : columns)
                values << (c.form == SeedForm::Constant
                               ? c.from
                               : Seed_lit(rs.field(c.from.isEmpty() ? c.name : c.from), c.form));
            return Grab_sql(head + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        },
        order);
}

bool Seed_fix(const QString& table, const QString& columns, const QList<QVariantList>& rows)
{
    const QString head = QStringLiteral("insert into ") + bracketed(table) + QStringLiteral(" (") + columns
                         + QStringLiteral(") values (");
    // Each row must hold its values in the order of the names in `columns`, and as many of them.
    for (const QVariantList& row : rows) {
        QStringList values;
        for (const QVariant& v : row)
            values << (isNumberValue(v) ? Lite_num(v) : Lite_var(v));
        if (!Grab_sql(head + values.join(QStringLiteral(", ")) + QLatin1Char(')')))
            return false;
    }
    return true;
}

bool Seed_fnd(const QString& sql, QString& value)
{
    Recordset rs = Abre_rst(sql);
    if (!rs.isOpen())
        return false;
    // No row and a Null both leave `value` empty and still return true; on a failed read `value`
    // keeps what it had.
    value = rs.eof() || rs.isNull(0) ? QString() : rs.text(0);
    return true;
}

QString Seed_env(const QString& table, const QString& keyColumn, const QString& codeColumn, const QString& code)
{
    return Rspt_sql(keyOfCode(table, keyColumn, codeColumn, code));
}

bool Seed_map(SeedKeys& keys, const QString& table, const QString& keyColumn, const QString& codeColumn,
              SeedForm codeForm)
{
    return Seed_rows(table, {keyColumn, codeColumn}, [&](const Recordset& rs) {
        const QString reference = Lite_rgt(rs.field(keyColumn));
        const QString code = Seed_lit(rs.field(codeColumn), codeForm);
        // Neither side can be matched through a Null, so the row is left unmapped and the loop
        // goes on. A blank code in Number form is written as 0 and is looked up.
        if (reference == QLatin1String("Null") || code == QLatin1String("Null"))
            return true;
        QString found;
        if (!Seed_fnd(keyOfCode(table, keyColumn, codeColumn, code), found))
            return false;
        // A code the environment lacks is no failure: its key stays out of the map and later
        // translates to empty. Otherwise reference key 7 with code 'A', held by the environment
        // under 3, is stored as 7 -> 3.
        if (!found.isEmpty())
            keys.keys.insert(reference, found);
        return true;
    });
}

QString Seed_key(const QString& table, const QString& keyColumn, const QString& codeColumn,
                 const QVariant& referenceKey)
{
    if (Lite_rgt(referenceKey) == QLatin1String("Null"))
        return QString();
    // First half of the translation, on the reference side: the key gives the code. Seed_env then
    // looks that code up in the environment, written in Text form.
    Recordset ref =
        Abre_rst(QStringLiteral("select ") + codeColumn + QStringLiteral(" from ") + bracketed(table)
                     + QStringLiteral(" where ") + keyColumn + QStringLiteral(" = ") + Lite_rgt(referenceKey),
                 false, Cnx_auxi);
    // A failed read, a missing row and a Null code all come back as an empty key.
    if (!ref.isOpen() || ref.eof() || ref.isNull(0))
        return QString();
    return Seed_env(table, keyColumn, codeColumn, Lite_var(ref.field(0)));
}

} // namespace velmor
