/*
 * Writes the closing tables of a new environment and then creates its server objects again.
 * Provinces and postal codes are read from the catalog on Cnx_auxi, checked for their columns and
 * inserted row by row as text. The calendar needs no catalog: it is worked out from a date and
 * written in batches.
 */
#include "admin/logic/seed_end.h"

#include "admin/logic/seeding.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "schema/server.h"

#include <QStringList>

namespace velmor {

namespace {

// The whole reference table, once it is known to carry every column the copy reads.
Recordset referenceRows(const QString& table, const QStringList& columns)
{
    Recordset rs = Abre_rst(QStringLiteral("select * from ") + table, false, Cnx_auxi);
    if (!rs.isOpen())
        return rs;
    for (const QString& column : columns)
        if (rs.fieldIndex(column) < 0) {
            Mens_box(QStringLiteral("La Tabla de Referencia ") + table + QStringLiteral(" no Contiene la Columna ")
                         + column + QStringLiteral(", No es Posible Continuar con la Generación !!"),
                     MB::Critical);
            // Callers test only isOpen, so a table with a missing column is reported to them in
            // the same way as one that could not be opened.
            return Recordset();
        }
    return rs;
}

// Copies the columns of every reference row, each as text, into the environment's table.
bool copyAsText(const QString& table, const QStringList& columns)
{
    Recordset rs = referenceRows(table, columns);
    if (!rs.isOpen())
        return false;
    const QString head =
        QStringLiteral("insert into [%1] (%2) values (").arg(table, columns.join(QStringLiteral(", ")));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        // Going through toString makes a null field an empty text before it is quoted, so null and
        // empty are written alike.
        for (const QString& column : columns)
            values << Lite_txt(rs.field(column).toString());
        if (!Grab_sql(head + values.join(QLatin1Char(',')) + QLatin1Char(')')))
            return false;
    }
    return true;
}

} // namespace

bool Inco_cia()
{
    return copyAsText(QStringLiteral("PROVINCI_PRIN"), {QStringLiteral("pcia_cia"), QStringLiteral("nomb_cia")});
}

bool Inco_cdp()
{
    const QString table = QStringLiteral("CODIPOST_PRIN");
    const QStringList columns{QStringLiteral("cpos_cdp"), QStringLiteral("alte_cdp"), QStringLiteral("loca_cdp"),
                              QStringLiteral("pcia_cdp"), QStringLiteral("obse_cdp")};
    // The delivered reference holds none: a yes that loads nothing is told, not passed over.
    if (Recordset rs = referenceRows(table, columns); rs.isOpen() && rs.eof()) {
        Mens_box(QStringLiteral("La Base de Referencia No Contiene Códigos Postales: Las Localidades se Escribirán en "
                                "Cada Domicilio !!"),
                 MB::Information);
        return true;
    }
    const bool copied = copyAsText(table, columns);
    Seed_yld();
    return copied;
}

bool Inco_cal(const QDate& today)
{
    // About four thousand rows: a few statements of many rows each, not one a day.
    constexpr int rowsPerStatement = 500;
    const QDate last = today.addYears(10);
    QStringList rows;
    // Writes the collected rows as one statement and empties the list, even after a failure. An
    // empty list counts as success, since an insert without values would be invalid SQL.
    auto flush = [&rows] {
        if (rows.isEmpty())
            return true;
        const bool ok = Grab_sql(QStringLiteral("insert into [CALENDAR_PRIN] (dias_cal, esta_cal, clea_cal) values ")
                                 + rows.join(QLatin1Char(',')));
        rows.clear();
        return ok;
    };
    for (QDate d = today.addYears(-1); d <= last; d = d.addDays(1)) {
        const int weekday = d.dayOfWeek(); // Monday 1 .. Sunday 7
        const bool sunday = weekday == Qt::Sunday;
        // A Wednesday is written as "H" with 1, a Saturday as "H" with 0 and a Sunday as "F" with
        // 0.
        const bool clearing = weekday != Qt::Saturday && !sunday;
        rows << QLatin1Char('(') + Lite_fch(d) + QLatin1Char(',')
                    + Lite_txt(sunday ? QStringLiteral("F") : QStringLiteral("H")) + QLatin1Char(',')
                    + Lite_num(clearing ? 1 : 0) + QLatin1Char(')');
        if (rows.size() == rowsPerStatement && !flush())
            return false;
    }
    // Writes what the last full batch left over. Eleven years are a little over 4000 days, so
    // eight statements of 500 leave a short ninth.
    return flush();
}

bool Inco_cal() { return Inco_cal(clockNow().date()); }

bool Fina_ent()
{
    if (!Cnx_prin || !Cnx_prin->isServer())
        return true;
    // The order is fixed and the first failure skips the rest, so triggers are created only once
    // both procedure steps have succeeded.
    return Proc_sqs(Cnx_prin) && Proc_sqg(Cnx_prin, QString()) && Trig_sqs(Cnx_prin);
}

} // namespace velmor
