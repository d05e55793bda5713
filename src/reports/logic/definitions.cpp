/*
 * Reads a special report's definition from the INFORMES tables, writes its lists back, and keeps
 * the shared connection in order around the report's steps. Info_pro and Bloq_ses return an
 * optional, so a failed read stays distinct from an empty list; Info_par, Info_prm, Info_usu,
 * Info_mac and Info_col return an empty result for both. Around a step the order is Bloq_ses, the
 * step itself, Bloq_lib with the list read before, then stepLeftText for the user. Info_grb
 * replaces a report's child rows whole and leaves undoing a half-done save to its caller.
 */
#include "reports/logic/definitions.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"

#include <algorithm>

namespace velmor {

namespace {

// An apostrophe becomes a double quote: name = 'A' is kept as name = "A". It works on a copy
// because QString::replace changes the string in place.
QString stored(const QString& typed)
{
    QString t = typed;
    return t.replace(QLatin1Char('\''), QLatin1Char('"'));
}

// Trimming only decides between Null and a value; what is returned is the whole result of
// Norm_txt, with any blanks it still has at the ends.
QVariant textOrNull(const QString& text)
{
    const QString t = Norm_txt(text);
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t);
}

// Pads with zeros, 7 giving "0007", so that numbers up to 9999 sort as text in their numeric
// order.
QString four(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

} // namespace

// A code that does not exist and a query that fails both give a head with found false. The inner
// join also needs the detail row, so a header without one counts as not found. Cancelled reports
// are returned too, since anul is not tested.
ReportHead Info_lee(const QString& code)
{
    ReportHead head;
    Recordset rs =
        Abre_prm(QStringLiteral("select [INFORMES_PRIN].info_inf, [INFORMES_PRIN].nomb_inf, "
                                "[INFORMES_DETA].impr_ind, [INFORMES_DETA].long_ind_tota, "
                                "[INFORMES_DETA].deta_ind_rtfs, [INFORMES_DETA].xlts_ind "
                                "from [INFORMES_PRIN] "
                                "inner join [INFORMES_DETA] on [INFORMES_DETA].info_ind = [INFORMES_PRIN].info_inf "
                                "where [INFORMES_PRIN].info_inf = $1"),
                 {code});
    if (!rs.isOpen() || rs.eof())
        return head;
    head.found = true;
    head.code = rs.field(0).toString().trimmed();
    head.name = rs.field(1).toString();
    head.printer = rs.field(2).toString().trimmed();
    head.totalLength = rs.field(3).toString().trimmed();
    head.helpRich = Deta_inf(rs.field(4).toString());
    head.templateBytes = rs.field(5).toByteArray();
    return head;
}

QString Info_bus()
{
    // The limit applies after the ordering, so with more than 1000 matches it is the last names
    // that are left out. A report without a detail row does not appear, because of the inner join.
    return QStringLiteral("select info_inf, nomb_inf, [INFORMES_DETA].obse_ind from [INFORMES_PRIN] "
                          "inner join [INFORMES_DETA] on [INFORMES_DETA].info_ind=[INFORMES_PRIN].info_inf "
                          "where [INFORMES_PRIN].nomb_inf like #tecl# and [INFORMES_PRIN].anul is Null "
                          "order by nomb_inf limit 1000");
}

// A report without steps gives an optional that holds an empty list, and that tests true: check
// the list's size apart from the optional itself.
std::optional<QList<ReportStep>> Info_pro(const QString& code)
{
    Recordset rs = Abre_prm(QStringLiteral("select secu_ini, hoja_ini, sqls_ini from [INFORMES_PROC] "
                                           "where info_ini = $1 order by secu_ini"),
                            {code});
    if (!rs.isOpen())
        return std::nullopt;
    QList<ReportStep> steps;
    for (; !rs.eof(); rs.moveNext())
        steps << ReportStep{rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString()};
    return steps;
}

Recordset Info_sel(const BoundStep& bound)
{
    // Making the open transaction read only would stop the later writes of whoever opened it, so
    // the step runs in it as it stands.
    if (Tran_act())
        return Abre_prm(bound.sql, bound.params);
    if (!Tran_ini())
        return {};
    Recordset rs;
    // The setting must come before the query and lasts only as long as this transaction. If it
    // fails, the query is not run at all, since nothing would then keep it from writing, and the
    // recordset is returned unopened.
    if (Grab_sql(QStringLiteral("set transaction read only")))
        rs = Abre_prm(bound.sql, bound.params);
    // The rows are held by the recordset: the transaction ends at once.
    Tran_anu();
    return rs;
}

namespace {

// Each advisory lock of the session as its unlock call takes it: a lock of one 64-bit key keeps
// its high half in classid; a lock of two 32-bit keys keeps them as unsigned numbers.
const char* const SessionLocks =
    "select case when objsubid = 1 then ((classid::bigint << 32) | objid::bigint)::text "
    "else ((classid::bigint - case when classid::bigint > 2147483647 then 4294967296 else 0 end)::int)::text "
    "|| ',' || ((objid::bigint - case when objid::bigint > 2147483647 then 4294967296 else 0 end)::int)::text end, "
    "case when mode = 'ShareLock' then '_shared' else '' end "
    "from pg_locks where locktype = 'advisory' and granted and pid = pg_backend_pid()";

} // namespace

// A single exclusive key comes out as "12345:" and a shared pair as "5,7:_shared". pg_locks shows
// the halves of a pair unsigned, so a key of -1 appears there as 4294967295, and taking away
// 4294967296 gives back the -1 that the unlock call expects.
std::optional<QStringList> Bloq_ses()
{
    QStringList held;
    Recordset rs = Abre_rst(QString::fromLatin1(SessionLocks));
    if (!rs.isOpen())
        return std::nullopt;
    // The view does not tell session locks from transaction locks, so the list holds both kinds,
    // and a lock taken several times appears once.
    for (; !rs.eof(); rs.moveNext())
        held << rs.text(0) + QLatin1Char(':') + rs.text(1);
    return held;
}

// Goes from the mildest measure to the harshest: roll back, release lock by lock, and reopen the
// connection only when one of those fails or cannot be checked. Both arguments must be read just
// before the step, because a lock missing from an outdated list would be taken for the step's own
// and released.
StepLeft Bloq_lib(const QStringList& before, bool inTransaction)
{
    StepLeft left;
    const ConnectionPtr c = Cnx_prin;
    bool reset = false;
    if (!inTransaction && Tran_act()) {
        // What the step did inside it is undone; its transaction's locks end with it.
        left.transaction = true;
        Tran_anu();
        // Asked again after the rollback: a transaction that still counts as open was not undone,
        // so the lock handling is skipped and the session is replaced.
        reset = Tran_act();
    }
    if (!reset) {
        // Read after the rollback, so that the locks of the step's own transaction are already
        // gone and what remains new was taken for the session.
        const std::optional<QStringList> held = Bloq_ses();
        QStringList taken;
        for (const QString& lock : held.value_or(QStringList()))
            if (!before.contains(lock))
                taken << lock;
        // An unreadable list leaves nothing to release by name, and there is no telling what the
        // step holds, so the session has to go.
        reset = !held;
        // After the first failure the remaining locks are not tried, since reopening the
        // connection frees them together.
        for (const QString& lock : taken) {
            // "5,7:_shared" splits into the keys "5,7" and the suffix "_shared", which make the
            // call pg_advisory_unlock_shared(5,7). An exclusive lock has an empty suffix and calls
            // pg_advisory_unlock.
            const QString keys = lock.section(QLatin1Char(':'), 0, 0);
            const QString mode = lock.section(QLatin1Char(':'), 1);
            // A session lock is counted: it is released on the server until it is no longer
            // held, however many times the step took it.
            reset =
                reset
                || !Grab_sql(
                    QStringLiteral("DO $$BEGIN WHILE pg_advisory_unlock%1(%2) LOOP END LOOP; END$$").arg(mode, keys));
        }
        // The release is confirmed by a second reading, because a block that ran without error
        // proves little: for a lock that belongs to a transaction the unlock function just returns
        // false and the loop ends. When nothing was taken, the first reading serves.
        const std::optional<QStringList> after = taken.isEmpty() ? held : Bloq_ses();
        reset = reset || !after;
        // Without a second reading a taken lock is still marked in left.locks, but reset is set as
        // well, so stepLeftText tells of the reset and not of the release.
        for (const QString& lock : taken) {
            if (!after || !after->contains(lock))
                left.locks = true;
            // Still held: a lock of the transaction open around the step, left to its end; with
            // no such transaction, one the session could not give up.
            else if (!inTransaction)
                reset = true;
        }
    }
    // This can happen with inTransaction true as well, when the locks could not be read or
    // released. The caller's own transaction then ends with the old session, so a caller must look
    // at left.reset before going on with its work.
    if (reset && c) {
        // A new session holds no lock and no transaction of the old one.
        left.reset = true;
        left.lost = !c->reopen();
    }
    return left;
}

// The transaction message can stand beside any other, one per line, but the other three exclude
// each other: a reset hides the lock message, as the locks went with the session, and a lost
// connection hides the reset message. This relies on Bloq_lib setting lost only together with
// reset.
QString stepLeftText(const StepLeft& left)
{
    QStringList told;
    if (left.transaction)
        told << QStringLiteral("Un Paso del Informe no Puede Dejar una Transacción Abierta; se Deshizo lo que Hizo "
                               "en Ella !!");
    if (left.locks && !left.reset)
        told << QStringLiteral("Un Paso del Informe no Puede Retener Bloqueos del Servidor; se Liberaron !!");
    if (left.reset && !left.lost)
        told << QStringLiteral("Un Paso del Informe Dejó la Conexión con el Servidor en un Estado que no se Pudo "
                               "Deshacer; se Restableció la Conexión !!");
    if (left.lost)
        told << QStringLiteral("Un Paso del Informe Dejó la Conexión con el Servidor en un Estado que no se Pudo "
                               "Deshacer, y la Conexión no Pudo Restablecerse !!");
    return told.join(QLatin1Char('\n'));
}

// The order of the selected columns is a contract with Info_grb, which reads the same list by
// index: 0 is the name, 3 the content, 10 the search statement. A column added here needs the
// loop's bound of 11 and those indexes changed as well.
QList<QStringList> Info_par(const QString& code)
{
    QList<QStringList> out;
    for (Recordset rs = Abre_prm(QStringLiteral("select nomb_inp, tipo_inp, anch_inp, cont_inp, pint_inp_sent, "
                                                "pint_inp_pord, pint_inp_sord, pint_inp_titu, busq_inp_tipo, "
                                                "busq_inp_filt, busq_inp_sent from [INFORMES_PARA] "
                                                "where info_inp = $1 order by secu_inp"),
                                 {code});
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < 11; ++i)
            fields << rs.text(i);
        out << fields;
    }
    return out;
}

RunnerParameters Info_prm(const QString& code)
{
    RunnerParameters out;
    Recordset rs =
        Abre_prm(QStringLiteral("select [INFORMES_PARA].secu_inp, [INFORMES_PARA].nomb_inp, "
                                "[INFORMES_PARA].tipo_inp, [INFORMES_PARA].anch_inp, "
                                "[INFORMES_PARA].cont_inp, [INFORMES_PARA].pint_inp_sent, "
                                "[INFORMES_PARA].pint_inp_pord, [INFORMES_PARA].pint_inp_sord, "
                                "[INFORMES_PARA].pint_inp_titu, [INFORMES_PARA].busq_inp_tipo, "
                                "[INFORMES_PARA].busq_inp_filt, [INFORMES_PARA].busq_inp_sent, "
                                "[INFORMES_DETA].deta_ind, [INFORMES_DETA].deta_ind_rtfs "
                                "from [INFORMES_PARA] "
                                "inner join [INFORMES_DETA] on [INFORMES_DETA].info_ind = [INFORMES_PARA].info_inp "
                                "where [INFORMES_PARA].info_inp = $1 order by [INFORMES_PARA].secu_inp"),
                 {code});
    // The join repeats the report's help in each parameter's row, so it is taken from the first
    // one before the loop moves on.
    if (rs.isOpen() && !rs.eof()) {
        out.helpPlain = rs.text(12);
        out.helpRich = rs.field(13).toString();
    }
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        RunnerParameter p;
        // The order is stored as text, so "0003" becomes 3; a text that is no number becomes 0.
        p.slot = rs.field(0).toString().toInt();
        p.name = rs.field(1).toString().trimmed();
        p.kind = rs.field(2).toString().trimmed();
        p.width = rs.field(3).toInt();
        // Columns 4 to 11 become fields 0 to 7: the content is fields[0] and the search statement
        // fields[7]. Columns 12 and 13 are the help read above.
        for (int i = 4; i < 12; ++i)
            p.fields << rs.field(i).toString();
        out.list << p;
    }
    return out;
}

// The two order texts repeat the column names that the statement selects as col1 and col2, and the
// content names the second one again, so a name changed in one of them has to be changed in the
// others.
ChoiceTemplate Para_pla()
{
    return {QStringLiteral("NOT ('')##xxx2_xxx##"),
            QStringLiteral("select xxx1_xxx as col1, xxx2_xxx as col2 from XXXXXXXX_PRIN"), QStringLiteral("xxx1_xxx"),
            QStringLiteral("xxx2_xxx"), QStringLiteral("<Código|<Descripción") + QString(45, QLatin1Char(' '))};
}

// The exists test puts the grant in the user's own row, so a user without one is still listed,
// with granted false. An inner join on the grants would leave that user out.
QList<ReportGrant> Info_usu(const QString& code)
{
    QList<ReportGrant> out;
    for (Recordset rs = Abre_prm(QStringLiteral("select usua_usu, nomb_usu, tipo_usu, exists (select 1 from "
                                                "[INFORMES_USUA] where info_inu = $1 and usua_inu = usua_usu) "
                                                "from [USUARIOS_PRIN] where anul is Null "
                                                "order by tipo_usu, nomb_usu, usua_usu"),
                                 {code});
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << ReportGrant{rs.field(0).toString(), rs.text(1), rs.field(2).toString().trimmed() == QLatin1String("U"),
                           rs.field(3).toBool()};
    return out;
}

QStringList Info_mac(const QString& code)
{
    QStringList names;
    for (Recordset rs = Abre_prm(QStringLiteral("select macr_inm from [INFORMES_MACR] where info_inm = $1 "
                                                "order by secu_inm"),
                                 {code});
         rs.isOpen() && !rs.eof(); rs.moveNext())
        names << rs.text(0);
    return names;
}

// The fields are rearranged to fit the struct: kind and align come from 2 and 3, the heading from
// 1. Heading and width are variants so that one not given stays apart from an empty heading or a
// width of 0.
QList<ReportColumn> Info_col(const QString& code)
{
    QList<ReportColumn> out;
    for (Recordset rs = Abre_prm(QStringLiteral("select colu_inc, nomb_inc, tipo_inc, alin_inc, anch_inc "
                                                "from [INFORMES_COLU] where info_inc = $1 order by secu_inc"),
                                 {code});
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << ReportColumn{rs.text(0), rs.text(2), rs.text(3), rs.isNull(1) ? QVariant() : QVariant(rs.text(1)),
                            rs.isNull(4) ? QVariant() : rs.field(4)};
    return out;
}

QString Info_ayu(const QString& code)
{
    return Rspt_sql(QStringLiteral("select deta_ind from [INFORMES_DETA] where info_ind = %1").arg(Lite_txt(code)));
}

// Selects the constant 1 and not the template itself, so its bytes are not fetched just to learn
// that it is there.
bool Info_pla(const QString& code)
{
    return !Rspt_sql(QStringLiteral("select 1 from [INFORMES_DETA] where info_ind = %1 and xlts_ind is not Null")
                         .arg(Lite_txt(code)))
                .isEmpty();
}

namespace {

// A width left blank is stored as none, as the delivered reports hold it.
QVariant width(const QString& text)
{
    // The number is bound as text; the casts to smallint and integer in the inserts of Info_grb
    // give it the column's type.
    return text.trimmed().isEmpty() ? QVariant() : QVariant(QString::number(Val_num(text)));
}

} // namespace

// Stops at the first statement that fails, with the earlier ones already run, so it has to be
// called inside a transaction that the caller rolls back on false. The report's detail row must
// exist beforehand, because help and template are only updated, not inserted.
bool Info_grb(const QString& code, const QString& help, TemplateChange change, const QByteArray& templateBytes,
              const ReportLists& lists)
{
    QString plain = help;
    // Only spaces at the very end are cut: a final line break stays and ends the cutting, and
    // blanks at the start are kept.
    while (plain.endsWith(QLatin1Char(' ')))
        plain.chop(1);
    if (!Grab_prm(QStringLiteral("update [INFORMES_DETA] set deta_ind = $1 where info_ind = $2"),
                  {plain.trimmed().isEmpty() ? QVariant() : QVariant(plain), code}))
        return false;
    // Keep matches neither branch and leaves the stored template alone; templateBytes is read for
    // Replace only.
    if (change == TemplateChange::Remove) {
        if (!Grab_prm(QStringLiteral("update [INFORMES_DETA] set xlts_ind = Null where info_ind = $1"), {code}))
            return false;
    } else if (change == TemplateChange::Replace) {
        if (!Grab_prm(QStringLiteral("update [INFORMES_DETA] set xlts_ind = $1 where info_ind = $2"),
                      {templateBytes, code}))
            return false;
    }
    const QString literal = Lite_txt(code);
    // Each entry joins a table to its code column and is split at the dot:
    // "[INFORMES_PROC].info_ini" gives a delete from [INFORMES_PROC] where info_ini equals the
    // code. The old rows must be gone before the inserts below, which use the same numbers again.
    for (const char* t : {"[INFORMES_PROC].info_ini", "[INFORMES_PARA].info_inp", "[INFORMES_USUA].info_inu",
                          "[INFORMES_MACR].info_inm", "[INFORMES_COLU].info_inc"}) {
        const QString column = QLatin1String(t);
        if (!Elim_sql(QStringLiteral("delete from %1 where %2 = %3")
                          .arg(column.section(QLatin1Char('.'), 0, 0), column.section(QLatin1Char('.'), 1), literal)))
            return false;
    }
    // A step keeps the order text it comes with, while parameters, macros and columns are numbered
    // by position. value() gives an empty string for a field that is missing, so a short row does
    // not read out of range.
    for (const QStringList& step : lists.steps)
        if (!Grab_prm(QStringLiteral("insert into [INFORMES_PROC] (info_ini, secu_ini, hoja_ini, sqls_ini) "
                                     "values ($1, $2, $3::smallint, $4)"),
                      {code, step.value(0), QString::number(Val_num(step.value(1))), stored(step.value(2))}))
            return false;
    // Index 0 is stored as "0001", which Info_prm later returns as slot 1.
    for (int i = 0; i < lists.params.size(); ++i) {
        const QStringList& p = lists.params[i];
        // Only a truly empty field becomes Null here; one holding just blanks is stored as typed,
        // unlike those that pass through textOrNull.
        const auto as = [&](int c) { return p.value(c).isEmpty() ? QVariant() : QVariant(p.value(c)); };
        if (!Grab_prm(QStringLiteral("insert into [INFORMES_PARA] (info_inp, secu_inp, nomb_inp, tipo_inp, anch_inp, "
                                     "cont_inp, pint_inp_sent, pint_inp_pord, pint_inp_sord, pint_inp_titu, "
                                     "busq_inp_tipo, busq_inp_filt, busq_inp_sent) "
                                     "values ($1, $2, $3, $4, $5::smallint, $6, $7, $8, $9, $10, $11, $12, $13)"),
                      {code, four(i + 1), textOrNull(p.value(0)), as(1), width(p.value(2)),
                       textOrNull(stored(p.value(3))), p.value(4).isEmpty() ? QVariant() : QVariant(stored(p.value(4))),
                       as(5), as(6), as(7), as(8), as(9), as(10)}))
            return false;
    }
    for (const QVariant& user : lists.grants)
        if (!Grab_prm(QStringLiteral("insert into [INFORMES_USUA] (info_inu, usua_inu) values ($1, $2)"), {code, user}))
            return false;
    for (int i = 0; i < lists.macros.size(); ++i) {
        const QString& name = lists.macros[i];
        // A blank row writes nothing but still uses up its number: names in rows 1 and 3 are
        // stored as "0001" and "0003".
        if (!name.trimmed().isEmpty()
            && !Grab_prm(
                QStringLiteral("insert into [INFORMES_MACR] (info_inm, secu_inm, macr_inm) values ($1, $2, $3)"),
                {code, four(i + 1), textOrNull(name)}))
            return false;
    }
    for (int r = 0; r < lists.columns.size(); ++r) {
        const QStringList& c = lists.columns[r];
        // The values must follow the insert's column list: code, number, the four texts in the
        // order column, heading, kind and alignment, then the width as $7. ReportColumn declares
        // its members in another order, so it cannot be copied across by position.
        QList<QVariant> values{code, four(r + 1)};
        for (int k = 0; k < 4; ++k)
            values << textOrNull(c.value(k));
        values << width(c.value(4));
        if (!Grab_prm(QStringLiteral("insert into [INFORMES_COLU] (info_inc, secu_inc, colu_inc, nomb_inc, tipo_inc, "
                                     "alin_inc, anch_inc) values ($1, $2, $3, $4, $5, $6, $7::integer)"),
                      values))
            return false;
    }
    return true;
}

} // namespace velmor
