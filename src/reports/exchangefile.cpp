/*
 * Moves a family of tables between the environment and a file database. Inte_val judges the path,
 * Inte_abr opens the file on Cnx_auxi, Inte_rch reads an import through and collects the codes to
 * leave out, and Inte_cpy copies the rows, skipping those codes. The last two build their rows
 * with the same Inte_sel and Inte_fil, so what was checked is what gets written. In those rows
 * value 0 is the code and value i belongs to column i of the table.
 */
#include "reports/exchangefile.h"

#include "core/decimal.h"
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

namespace velmor {

namespace {

// Whether a value is one its column's domain takes: numbers compared as numbers.
bool inDomain(const QVariant& value, const QStringList& domain)
{
    // Text is compared first, then number, so "1.0" is accepted where the domain lists "1".
    const QString text = value.toString().trimmed();
    const std::optional<Decimal> number = Decimal::parse(text);
    for (const QString& allowed : domain) {
        if (text == allowed)
            return true;
        if (const std::optional<Decimal> n = Decimal::parse(allowed); number && n && *number == *n)
            return true;
    }
    return false;
}

// Control characters a text keeps only where they lay it out: tabs and line breaks.
bool controlled(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return true;
    return false;
}

} // namespace

bool Inte_val(const QString& path, bool exporting, const QString& mainTable)
{
    if (exporting) {
        // Nothing to replace, so the export goes on without a question.
        if (!QFileInfo::exists(path))
            return true;
        return Mens_box(QStringLiteral("El Archivo ") + path + QStringLiteral(" ya Existe, ¿Desea Reemplazarlo?"),
                        MB::OkCancel | MB::Question)
               == Answer::Ok;
    }
    QString error;
    QString why;
    bool valid = QFileInfo(path).isFile();
    if (valid) {
        auto db = db::SqliteConnection::open(path, false, true, &error);
        // Preparing the statement is enough to learn whether the main table exists; no row is read
        // for it.
        valid = db && !db->prepare(Inte_tab(mainTable).toUtf8(), &error).isNull() && error.isEmpty();
        // A text in another encoding, cut by a NUL or binary would be stored changed: the file is
        // refused whole before anything is read from it.
        if (valid)
            why = db->unreadable();
        valid = valid && why.isEmpty();
    }
    if (!valid)
        Mens_box(QStringLiteral("El Archivo de Intercambio Elegido no Puede Leerse o está Dañado !!")
                     + (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
                 MB::Critical);
    return valid;
}

bool Inte_abr(const QString& path, bool exporting, const QString& family)
{
    const QFileInfo info(path);
    QString folder = info.absolutePath();
    if (exporting) {
        // The old file goes first, so the tables are created in a new one and no earlier rows
        // remain. The user's consent has to be obtained before, through Inte_val.
        QFile::remove(path);
        if (!Crea_mdb(folder, info.fileName()))
            return false;
    }
    if (!Abre_cnx(Cnx_auxi, info.fileName(), QString(), folder))
        return false;
    return !exporting || Tabl_sqg(Cnx_auxi, family);
}

ExchangeRefusals Inte_rch(const QList<ExchangeTable>& tables, const ExchangeTable& main, const QString& where,
                          const ConnectionPtr& from)
{
    ExchangeRefusals out;
    // A file made elsewhere may lack a column that travels: told by its name before anything
    // is read or written.
    if (from && from->isFile() && from->file())
        for (const ExchangeTable& t : tables)
            for (const QString& column : t.columns) {
                // Preparing a select of the column makes SQLite report a missing one without
                // reading rows. The first one missing ends the whole check with failed set.
                QString error;
                from->file()->prepare(Inte_col(t.table, column).toUtf8(), &error);
                if (!error.isEmpty()) {
                    out.failed = true;
                    Mens_box(QStringLiteral("El Archivo de Intercambio no Tiene la Columna %1 de la Tabla %2 !!")
                                 .arg(column, t.table),
                             MB::Critical);
                    return out;
                }
            }
    // A code is noted once but each refusal adds a line: a code refused in the main table and in
    // two detail rows gives one code and three lines.
    const auto refuse = [&out](const QString& table, const QString& code, const QString& why) {
        if (!out.codes.contains(code))
            out.codes << code;
        out.lines << QStringLiteral("%1 %2: %3").arg(table, code, why);
    };
    QStringList mainCodes;
    // A cancelled report arrives live, since the import never cancels: it stays out, and the
    // environment keeps its own of that code. A file without the column holds none.
    if (!main.cancelled.isEmpty()) {
        QString error;
        const QString sql =
            QStringLiteral("select %1 from [%2] where %3 is not Null").arg(main.code, main.table, main.cancelled);
        // prepare goes straight to the file, so the statement is translated here; Abre_rst below
        // gets the untranslated text.
        if (from && from->isFile() && from->file())
            from->file()->prepare(Trad_sql(sql, from).toUtf8(), &error);
        if (error.isEmpty())
            for (Recordset rs = Abre_rst(sql, false, from); rs.isOpen() && !rs.eof(); rs.moveNext())
                if (!rs.field(0).isNull())
                    refuse(main.table, rs.text(0), QStringLiteral("anulado en el archivo"));
    }
    for (const ExchangeTable& t : tables) {
        Recordset rs = Abre_rst(Inte_sel(t, main, where), false, from);
        if (!rs.isOpen()) {
            out.failed = true;
            return out;
        }
        for (; !rs.eof(); rs.moveNext()) {
            const QList<QVariant> values = Inte_fil(t, rs);
            const QString code = values[0].toString();
            // A row without its code would be stored as one of no report; a code twice would
            // collide with itself on the server.
            if (values[0].isNull()) {
                // The null code reads as an empty string, which enters the refused codes too; that
                // is how Inte_cpy comes to skip such rows.
                refuse(t.table, code, QStringLiteral("sin código"));
                continue;
            }
            if (t.table == main.table) {
                // Checked in the main table alone, since a detail table may hold several rows of
                // one code. The second copy refuses the code, and because skipping goes by code,
                // the first copy stays out as well.
                if (mainCodes.contains(code)) {
                    refuse(t.table, code, QStringLiteral("repetido en el archivo"));
                    continue;
                }
                mainCodes << code;
            }
            // The tests run in order and stop at the first reason, so a row yields one line at
            // most here.
            for (int i = 0; i < values.size(); ++i) {
                QString why = Colu_rch(t.table, t.columns[i], values[i]);
                // Columns listed as counts take zero but not a negative number: -3 is refused.
                if (const std::optional<Decimal> n = Decimal::parse(values[i].toString());
                    why.isEmpty() && t.counts.contains(t.columns[i]) && n && n->isNegative())
                    why = QStringLiteral("fuera de rango");
                if (why.isEmpty() && values[i].typeId() == QMetaType::QString && controlled(values[i].toString()))
                    why = QStringLiteral("con caracteres de control");
                // Blankness is judged on the field as the file holds it, the domain on the value
                // Inte_fil made of it; a null or blank field is therefore not refused here.
                if (const auto domain = t.domains.constFind(t.columns[i]);
                    why.isEmpty() && domain != t.domains.constEnd() && !rs.field(i).isNull()
                    && !rs.field(i).toString().trimmed().isEmpty() && !inDomain(values[i], *domain))
                    why = QStringLiteral("fuera de rango");
                if (!why.isEmpty()) {
                    refuse(t.table, code, t.columns[i] + u' ' + why);
                    break;
                }
            }
        }
        // A row whose report the file does not hold would be dropped without a word.
        if (t.table != main.table) {
            // Nulls are kept out of the inner select because in SQL "not in" over a list holding a
            // Null is never true, and no orphan would be found. These rows add a line but no code.
            for (Recordset orphans = Abre_rst(QStringLiteral("select %1 from [%2] where %1 is not Null and %1 not in "
                                                             "(select %3 from [%4] where %3 is not Null)")
                                                  .arg(t.code, t.table, main.code, main.table),
                                              false, from);
                 orphans.isOpen() && !orphans.eof(); orphans.moveNext())
                out.lines << QStringLiteral("%1 %2: sin %3 en el archivo").arg(t.table, orphans.text(0), main.table);
        }
    }
    return out;
}

QString ExchangeRefusals::summary() const
{
    if (lines.isEmpty())
        return QString();
    // The number counts lines, so a code refused in three rows counts three times.
    return QStringLiteral("Filas Rechazadas: %1\n").arg(lines.size()) + lines.join(QLatin1Char('\n'));
}

bool Inte_cpy(const ExchangeTable& t, const ExchangeTable& main, const QString& where, const ConnectionPtr& from,
              const ConnectionPtr& to, const QStringList& skipped)
{
    Recordset rs = Abre_rst(Inte_sel(t, main, where), false, from);
    if (!rs.isOpen())
        return false;
    const QString insert = Inte_ins(t);
    int number = 0;
    const QString clear = Inte_del(t);
    for (; !rs.eof(); rs.moveNext()) {
        QList<QVariant> values = Inte_fil(t, rs);
        // Left out before numbering, so the counter has no gaps: of three rows with the second
        // skipped, the others get 1 and 2.
        if (skipped.contains(values[0].toString()))
            continue;
        if (!t.counter.isEmpty())
            values << ++number;
        // The old row of that code has to go before the insert, or the two would collide. No
        // transaction is opened here: on a false return the rows already written stay until the
        // caller undoes them.
        if (t.replaces && !Inte_grb(clear, {values[0]}, to))
            return false;
        if (!Inte_grb(insert, values, to))
            return false;
        // Lets the window repaint during a long copy; other handlers can therefore run between two
        // rows.
        QApplication::processEvents();
    }
    return true;
}

} // namespace velmor
