/*
 * Builds and runs the statements that carry rows between the environment's database and an
 * exchange file open on Cnx_auxi. For a table described by an ExchangeTable, Inte_sel reads the
 * rows, Inte_fil turns each into values and Inte_ins names their targets, so the three depend on
 * the same column order. Menus and templates have their own routines, which copy row by row, stop
 * at the first failure and leave the rows already written for the caller to undo.
 */
#include "reports/logic/exchanges.h"

#include "core/decimal.h"
#include "core/dialect.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace velmor {

// The table name goes in as given, whereas Inte_col puts the brackets round it itself.
QString Inte_tab(const QString& table) { return QStringLiteral("select count(*) from ") + table; }

QString Inte_col(const QString& table, const QString& column)
{
    return QStringLiteral("select %1 from [%2]").arg(column, table);
}

// The condition must bring its own "where" keyword, as it is pasted as it stands. For a main table
// A with code a and a detail B with code b, the detail's rows are those where b is in (select a
// from [A] ...), so they follow the main rows chosen.
QString Inte_sel(const ExchangeTable& t, const ExchangeTable& main, const QString& where)
{
    const QString select = QStringLiteral("select %1 from [%2] ").arg(t.columns.join(QStringLiteral(", ")), t.table);
    return t.table == main.table
               ? select + where
               : select
                     + QStringLiteral("where %1 in (select %2 from [%3] %4)").arg(t.code, main.code, main.table, where);
}

// Columns a and b with a counter n give (a, b, n) values ($1, $2, $3). Inte_fil returns no value
// for the counter, so the caller has to append it.
QString Inte_ins(const ExchangeTable& t)
{
    QStringList columns = t.columns;
    if (!t.counter.isEmpty())
        columns << t.counter;
    QStringList marks;
    for (int i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("$%1").arg(i);
    return QStringLiteral("insert into [%1] (%2) values (%3)")
        .arg(t.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString Inte_del(const ExchangeTable& t)
{
    return QStringLiteral("delete from [%1] where %2 = $1").arg(t.table, t.code);
}

// The recordset must come from the select of the same table, since field i is taken to be
// columns[i].
QList<QVariant> Inte_fil(const ExchangeTable& t, const Recordset& rs)
{
    QList<QVariant> values;
    for (int i = 0; i < t.columns.size(); ++i) {
        const QVariant v = rs.field(i);
        if (t.numbers.contains(t.columns[i])) {
            // Read whole: "12abc" is no width of 12.
            const QString text = v.toString().trimmed();
            // Only a non-empty text is put to the parse: a value that is already a number, or an
            // empty one, goes straight to Lite_num.
            const bool typed = v.typeId() == QMetaType::QString && !text.isEmpty();
            values << (typed && !Decimal::parse(text) ? QVariant(v.toString()) : QVariant(Lite_num(v)));
        } else if (v.typeId() == QMetaType::QByteArray)
            values << (v.toByteArray().isEmpty() ? QVariant() : v);
        else if (v.isNull() || v.toString().trimmed().isEmpty())
            values << QVariant();
        else
            values << v.toString();
    }
    return values;
}

// A table that cannot be read gives the same empty list as one without rows.
QStringList Inte_cod(const QString& table, const QString& code)
{
    QStringList codes;
    for (Recordset rs = Abre_rst(Inte_col(table, code), false, Cnx_auxi); rs.isOpen() && !rs.eof(); rs.moveNext())
        codes << rs.field(0).toString();
    return codes;
}

bool Inte_grb(const QString& sql, const QList<QVariant>& values, const ConnectionPtr& cnx)
{
    if (cnx && cnx->isFile() && cnx->file()) {
        QString text = Trad_sql(sql, cnx.get());
        static const QRegularExpression marks(QStringLiteral("\\$(\\d+)"));
        // The marks keep their numbers, $2 becoming ?2, so a value still finds its place when
        // marks are repeated or out of order. The replacement does not look at quotes, so a
        // literal containing $1 would be changed too: pass such text as a bound value.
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

QString Menu_pin() { return QStringLiteral("select pres_prs as col1, nomb_prs as col2 from [PRESTACI_PRIN]"); }

bool Menu_ent(const ConnectionPtr& file)
{
    constexpr int WholeMenu = 30;
    // Exactly 30 items still count as a selection, and so does a count that comes back empty,
    // which converts to 0.
    return Rspt_sql(QStringLiteral("select count(pres_prs) from [PRESTACI_PRIN]"), false, file).toInt() > WholeMenu;
}

bool Menu_bor(bool grants)
{
    bool ok = Elim_sql(QStringLiteral("delete from [PRESTACI_PRIN]"));
    if (ok && grants)
        ok = Elim_sql(QStringLiteral("delete from [PRESTACI_USUA]"));
    return ok;
}

bool Menu_exu(const QString& filter)
{
    // The file's table needs the extra column before the first insert; if it cannot be added, no
    // grant is written and the result is false.
    bool ok = Grab_try(QStringLiteral("alter table [PRESTACI_USUA] add column usua_usu varchar(16)"), Cnx_auxi);
    // The filter follows the column name directly, so it has to start with a space, as in " in
    // ('A')". The inner join leaves out grants whose user or group has no row.
    Recordset rs = Abre_rst(QStringLiteral("select [PRESTACI_USUA].pres_pru, [PRESTACI_USUA].usua_rgt, "
                                           "[USUARIOS_PRIN].usua_usu from [PRESTACI_USUA] "
                                           "inner join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_rgt = "
                                           "[PRESTACI_USUA].usua_rgt where [PRESTACI_USUA].pres_pru")
                            + filter + QStringLiteral(" order by [PRESTACI_USUA].pres_pru"));
    for (ok = ok && rs.isOpen(); ok && !rs.eof(); rs.moveNext())
        ok = Inte_grb(QStringLiteral("insert into [PRESTACI_USUA] (pres_pru, usua_rgt, usua_usu) values ($1, $2, $3)"),
                      {rs.field(0), rs.field(1), rs.field(2)}, Cnx_auxi);
    return ok;
}

// The count is added to what missing already holds, so the caller must set it to 0 first and may
// not pass null.
bool Menu_imu(const QStringList& skipped, int* missing)
{
    Recordset rs =
        Abre_rst(QStringLiteral("select pres_pru, usua_usu from [PRESTACI_USUA] order by pres_pru"), false, Cnx_auxi);
    bool ok = rs.isOpen();
    for (; ok && !rs.eof(); rs.moveNext()) {
        if (skipped.contains(rs.field(0).toString()))
            continue;
        // The select finds the key that this environment gives to the user's code. An unknown code
        // inserts nothing and returns no row, so open but at the end means a missing user, while
        // not open means the statement failed.
        Recordset made = Abre_prm(QStringLiteral("insert into [PRESTACI_USUA] (pres_pru, usua_rgt) "
                                                 "select $1, usua_rgt from [USUARIOS_PRIN] where usua_usu = $2 "
                                                 "returning pres_pru"),
                                  {rs.field(0).toString(), rs.field(1).toString()});
        ok = made.isOpen();
        *missing += ok && made.eof() ? 1 : 0;
        // Keeps the window alive during a long import, which also means that other event handlers
        // can run between two rows.
        QCoreApplication::processEvents();
    }
    return ok;
}

QString Plan_pin() { return QStringLiteral("select plnt_pln as col1, nomb_pln as col2 from [PLANTILL_PRIN]"); }

namespace {

// Bytes are tested first because passing them through toString could damage binary content.
QVariant travelling(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().isEmpty() ? QVariant() : v;
    return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : QVariant(v.toString());
}

} // namespace

bool Plan_imp(const QStringList& skipped)
{
    Recordset rs = Abre_rst(QStringLiteral("select plnt_pln, nomb_pln, tipo_pln, obse_pln, altabaja, deta_pln "
                                           "from [PLANTILL_PRIN]"),
                            false, Cnx_auxi);
    bool ok = rs.isOpen();
    for (; ok && !rs.eof(); rs.moveNext()) {
        const QString code = rs.field(0).toString();
        if (skipped.contains(code))
            continue;
        const bool held = !Abre_prm(QStringLiteral("select 1 from [PLANTILL_PRIN] where plnt_pln = $1"), {code}).eof();
        // A new code first gets a bare row, so that the single update below serves both new and
        // held templates.
        if (!held)
            ok = Grab_prm(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln) values ($1)"), {code});
        // Clearing anul makes a template live again if it was cancelled here.
        ok = ok
             && Grab_prm(QStringLiteral("update [PLANTILL_PRIN] set nomb_pln = $2, tipo_pln = $3, obse_pln = $4, "
                                        "altabaja = $5, deta_pln = $6, impr_pln = Null, alta = Null, anul = Null "
                                        "where plnt_pln = $1"),
                         {code, travelling(rs.field(1)), travelling(rs.field(2)), travelling(rs.field(3)),
                          travelling(rs.field(4)), travelling(rs.field(5))});
        QCoreApplication::processEvents();
    }
    return ok;
}

QString Info_pin()
{
    return QStringLiteral("select info_inf as col1, nomb_inf as col2 from [INFORMES_PRIN] "
                          "where [INFORMES_PRIN].anul is Null");
}

bool Info_bor(const QList<ExchangeTable>& tables, const QStringList& codes)
{
    // Keeps the list from being empty, since "in ()" is a syntax error: without codes the
    // statement is still valid.
    QStringList list{QStringLiteral("''")};
    for (const QString& code : codes)
        list << Lite_txt(code);
    bool ok = true;
    for (const ExchangeTable& t : tables)
        ok = ok
             && Elim_sql(QStringLiteral("delete from [%1] where [%1].%2 in (%3)")
                             .arg(t.table, t.code, list.join(QLatin1Char(','))));
    return ok;
}

} // namespace velmor
