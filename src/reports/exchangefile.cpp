#include "reports/exchangefile.h"

#include "core/dialect.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/columncheck.h"
#include "platform/db/sqliteconnection.h"
#include "schema/builders.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velmor {

bool Inte_val(const QString& path, bool exporting, const QString& mainTable)
{
    if (exporting) {
        if (!QFileInfo::exists(path))
            return true;
        return Mens_box(QStringLiteral("El Archivo ") + path + QStringLiteral(" ya Existe, ¿Desea Reemplazarlo?"),
                        MB::OkCancel | MB::Question)
               == Answer::Ok;
    }
    QString error;
    bool valid = QFileInfo(path).isFile();
    if (valid) {
        auto db = db::SqliteConnection::open(path, false, true, &error);
        valid = db && !db->prepare("select count(*) from " + mainTable.toUtf8(), &error).isNull() && error.isEmpty();
    }
    if (!valid)
        Mens_box(QStringLiteral("El Archivo de Intercambio Elegido no Puede Leerse o está Dañado !!"), MB::Critical);
    return valid;
}

bool Inte_abr(const QString& path, bool exporting, const QString& family)
{
    const QFileInfo info(path);
    QString folder = info.absolutePath();
    if (exporting) {
        QFile::remove(path);
        if (!Crea_mdb(folder, info.fileName()))
            return false;
    }
    if (!Abre_cnx(Cnx_auxi, info.fileName(), QString(), folder))
        return false;
    return !exporting || Tabl_sqg(Cnx_auxi, family);
}

QStringList Inte_cod(const QString& table, const QString& code)
{
    QStringList codes;
    for (Recordset rs = Abre_rst(QStringLiteral("select %1 from [%2]").arg(code, table), false, Cnx_auxi);
         rs.isOpen() && !rs.eof(); rs.moveNext())
        codes << rs.field(0).toString();
    return codes;
}

bool Inte_grb(const QString& sql, const QList<QVariant>& values, const ConnectionPtr& cnx)
{
    if (cnx && cnx->isFile() && cnx->file()) {
        QString text = Trad_sql(sql, cnx.get());
        static const QRegularExpression marks(QStringLiteral("\\$(\\d+)"));
        text.replace(marks, QStringLiteral("?\\1"));
        QString error;
        if (cnx->file()->execParams(text.toUtf8(), values, &error))
            return true;
        Mens_box(QStringLiteral("Error en la Incorporación de Información al Servidor !!\n") + error
                     + QStringLiteral("\n") + text,
                 MB::Critical);
        return false;
    }
    return Grab_prm(sql, values, cnx);
}

namespace {

QString selectOf(const ExchangeTable& t, const ExchangeTable& main, const QString& where)
{
    const QString select = QStringLiteral("select %1 from [%2] ").arg(t.columns.join(QStringLiteral(", ")), t.table);
    return t.table == main.table
               ? select + where
               : select
                     + QStringLiteral("where %1 in (select %2 from [%3] %4)").arg(t.code, main.code, main.table, where);
}

// The values of the row as they travel: numbers as numbers (an empty one as 0), blank texts as
// Null, bytes as bytes.
QList<QVariant> travelling(const ExchangeTable& t, const Recordset& rs)
{
    QList<QVariant> values;
    for (int i = 0; i < t.columns.size(); ++i) {
        const QVariant v = rs.field(i);
        if (t.numbers.contains(t.columns[i]))
            values << Lite_num(v);
        else if (v.typeId() == QMetaType::QByteArray)
            values << (v.toByteArray().isEmpty() ? QVariant() : v);
        else if (v.isNull() || v.toString().trimmed().isEmpty())
            values << QVariant();
        else
            values << v.toString();
    }
    return values;
}

} // namespace

ExchangeRefusals Inte_rch(const QList<ExchangeTable>& tables, const ExchangeTable& main, const QString& where,
                          const ConnectionPtr& from)
{
    ExchangeRefusals out;
    // A file made elsewhere may lack a column that travels: told by its name before anything
    // is read or written.
    if (from && from->isFile() && from->file())
        for (const ExchangeTable& t : tables)
            for (const QString& column : t.columns) {
                QString error;
                from->file()->prepare(QStringLiteral("select %1 from [%2]").arg(column, t.table).toUtf8(), &error);
                if (!error.isEmpty()) {
                    out.failed = true;
                    Mens_box(QStringLiteral("El Archivo de Intercambio no Tiene la Columna %1 de la Tabla %2 !!")
                                 .arg(column, t.table),
                             MB::Critical);
                    return out;
                }
            }
    for (const ExchangeTable& t : tables) {
        Recordset rs = Abre_rst(selectOf(t, main, where), false, from);
        if (!rs.isOpen()) {
            out.failed = true;
            return out;
        }
        for (; !rs.eof(); rs.moveNext()) {
            const QList<QVariant> values = travelling(t, rs);
            for (int i = 0; i < values.size(); ++i)
                if (const QString why = Colu_rch(t.table, t.columns[i], values[i]); !why.isEmpty()) {
                    const QString code = values[0].toString();
                    if (!out.codes.contains(code))
                        out.codes << code;
                    out.lines << QStringLiteral("%1 %2: %3 %4").arg(t.table, code, t.columns[i], why);
                    break;
                }
        }
    }
    return out;
}

QString ExchangeRefusals::summary() const
{
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("Filas Rechazadas: %1\n").arg(lines.size()) + lines.join(QLatin1Char('\n'));
}

bool Inte_cpy(const ExchangeTable& t, const ExchangeTable& main, const QString& where, const ConnectionPtr& from,
              const ConnectionPtr& to, const QStringList& skipped)
{
    Recordset rs = Abre_rst(selectOf(t, main, where), false, from);
    if (!rs.isOpen())
        return false;
    QStringList columns = t.columns;
    if (!t.counter.isEmpty())
        columns << t.counter;
    QStringList marks;
    for (int i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("$%1").arg(i);
    const QString insert = QStringLiteral("insert into [%1] (%2) values (%3)")
                               .arg(t.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    int number = 0;
    const QString clear = QStringLiteral("delete from [%1] where %2 = $1").arg(t.table, t.code);
    for (; !rs.eof(); rs.moveNext()) {
        QList<QVariant> values = travelling(t, rs);
        if (skipped.contains(values[0].toString()))
            continue;
        if (!t.counter.isEmpty())
            values << ++number;
        if (t.replaces && !Inte_grb(clear, {values[0]}, to))
            return false;
        if (!Inte_grb(insert, values, to))
            return false;
        QApplication::processEvents();
    }
    return true;
}

} // namespace velmor
