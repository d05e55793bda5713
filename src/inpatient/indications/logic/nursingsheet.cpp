/*
 * Lists the execution rows that are neither done nor annulled and writes one of two marks on a
 * single row. Penf_lis reads the list. Ejec_efe and Ejec_anu each build the set part of an update,
 * append the condition from pendingRow and hand the whole to mark, which runs it through Grab_exc.
 * The row's own columns decide whether it is still pending, so a list read earlier may be stale
 * without a row being marked twice.
 */
#include "inpatient/indications/logic/nursingsheet.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

const QString Process = QStringLiteral("FRMPENF");

// Runs the mark on a row still pending; Taken when another workstation marked it first.
MarkResult mark(SaveForm* form, const QString& sql)
{
    // The block answers false both for a statement that did not run and for one that found no row;
    // this flag keeps the two apart afterwards, as Failed and Taken.
    bool taken = false;
    const SaveResult r = Grab_exc(form, Process, [&] {
        const Recordset rs = Abre_rst(sql);
        if (!rs.isOpen())
            return false;
        // The update ends in a returning clause, so a marked row comes back as a record and an
        // empty set means nothing pending matched. A key that does not exist looks the same and
        // also ends as Taken.
        if (rs.eof()) {
            taken = true;
            return false;
        }
        return true;
    });
    if (r == SaveResult::Committed)
        return MarkResult::Done;
    if (r == SaveResult::Refused)
        return MarkResult::Refused;
    return r == SaveResult::Declined && taken ? MarkResult::Taken : MarkResult::Failed;
}

// Testing the two columns in the update itself makes the check and the mark one step. The text
// starts with a blank because it is glued to the set clause.
QString pendingRow(int indication, int sequence)
{
    return QStringLiteral(" where indi_rgt = %1 and secu_iie = %2 and usua_iie_efec is null and anul is null "
                          "returning secu_iie")
        .arg(indication)
        .arg(sequence);
}

} // namespace

QList<PendingExecution> Penf_lis(int bedType)
{
    QList<PendingExecution> rows;
    // A type of 3 adds a condition on tpla_rgt = 3 to the query; zero or a negative type adds
    // nothing.
    const QString type = bedType > 0 ? QStringLiteral(" and [PLAZAS_PRIN].tpla_rgt = %1").arg(bedType) : QString();
    for (Recordset rs = Abre_rst(
             QStringLiteral(
                 "select [INTEINDI_EJEC].indi_rgt, [INTEINDI_EJEC].secu_iie, [INTEINDI_EJEC].fech_iie_ejec, "
                 "[PLAZAS_PRIN].plaz_pla, [PLAZAS_PRIN].nomb_pla, [PACIENTE_PRIN].nomb_pac, [INTEINDI_DETA].deta_iid, "
                 "[INTERNAC_DETA].diag_itd from [INTEINDI_EJEC] "
                 "inner join [INTEINDI_PRIN] on [INTEINDI_PRIN].indi_rgt = [INTEINDI_EJEC].indi_rgt "
                 "inner join [INTEINDI_DETA] on [INTEINDI_DETA].indi_rgt = [INTEINDI_PRIN].indi_rgt "
                 "inner join [INTERNAC_PRIN] on [INTERNAC_PRIN].inte_rgt = [INTEINDI_PRIN].inte_rgt "
                 "inner join [INTERNAC_DETA] on [INTERNAC_DETA].inte_rgt = [INTERNAC_PRIN].inte_rgt "
                 "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [INTEINDI_PRIN].paci_rgt "
                 "inner join [PLAZAS_PRIN] on [PLAZAS_PRIN].plaz_rgt = [PACIENTE_PRIN].plaz_rgt "
                 "where [INTEINDI_EJEC].anul is null and [INTEINDI_EJEC].usua_iie_efec is null "
                 "and [INTEINDI_PRIN].anul is null%1 "
                 "order by [INTEINDI_EJEC].fech_iie_ejec, [INTEINDI_EJEC].indi_rgt, [INTEINDI_EJEC].secu_iie")
                 .arg(type));
         !rs.eof(); rs.moveNext()) {
        // The field numbers follow the order of the select list, so a column put in the middle
        // shifts those after it.
        PendingExecution e;
        e.indication = rs.field(0).toInt();
        e.sequence = rs.field(1).toInt();
        e.due = rs.field(2).toDateTime();
        e.bedCode = rs.field(3).toString();
        e.bedName = rs.field(4).toString();
        e.patient = rs.field(5).toString();
        e.text = rs.field(6).toString();
        e.diagnosis = rs.field(7).toString();
        rows << e;
    }
    return rows;
}

MarkResult Ejec_efe(SaveForm* form, int indication, int sequence, const QString& plain, const QString& rich,
                    const QString& user)
{
    const QString note = Norm_txt(plain, QStringLiteral("N"));
    // One arg call with three values replaces the markers in a single pass, so a note that
    // contains %1 stays as typed; chained calls would substitute inside it. A blank note drops the
    // formatted text too, and a mark made at 10:42:37 is stored as 10:42:00.
    return mark(form,
                QStringLiteral("update [INTEINDI_EJEC] set fech_iie_efec = date_trunc('minute', localtimestamp), "
                               "usua_iie_efec = %1, deta_iie = %2, deta_iie_rtfs = %3")
                        .arg(Lite_txt(user), Lite_txt(note), Lite_txt(note.trimmed().isEmpty() ? QString() : rich))
                    + pendingRow(indication, sequence));
}

MarkResult Ejec_anu(SaveForm* form, int indication, int sequence, const QString& user)
{
    // Setting anul takes the row out of the pending condition, so it leaves Penf_lis and can no
    // longer be marked done.
    return mark(form,
                QStringLiteral("update [INTEINDI_EJEC] set anul = localtimestamp, altabaja = %1").arg(Lite_txt(user))
                    + pendingRow(indication, sequence));
}

QString Indi_num(int indication)
{
    return Rspt_sql(
        QStringLiteral("select indi_ini from [INTEINDI_PRIN] where [INTEINDI_PRIN].indi_rgt = %1").arg(indication));
}

} // namespace velmor
