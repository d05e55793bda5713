#include "framework/worklog.h"

#include "core/params.h"
#include "core/sqlexec.h"
#include "core/transaction.h"
#include "framework/formcore.h"

namespace velmor {

namespace {

// The server writes a notice for every subscriber whose action list holds the word, whatever
// the subscription's dates. What it cannot tell is done here, on the notices of this very entry
// (the session's last key of the log, never the table's highest): a notice addressed to a work
// group, which no user's message poll would ever find, is handed to each user of the group who
// has no notice of his own; and an empty detail stays empty text.
// The same text for every entry, the process bound: the connection prepares it once and the
// server keeps its plan, which took longer to make than the mend takes to run.
const QString& mendSql()
{
    static const QString sql =
        QStringLiteral("with t as (select currval(pg_get_serial_sequence('trabajos_prin', 'trab_trb'))::integer as k), "
                       "n as (select m.mens_rgt, m.usua_rgt_dest, m.fech_mns, m.prio_mns, m.asun_mns, m.deta_mns, "
                       "m.usua_rgt_orig from mensajes_prin m, t "
                       "where m.area_mns = 'TRB' and m.tipo_mns = 'S' and m.regi_rgt = t.k), "
                       "grupo as (select n.* from n join usuarios_prin g "
                       "on g.usua_rgt = n.usua_rgt_dest and g.tipo_usu = 'G'), "
                       "miembros as (select distinct on (u.usua_rgt) u.usua_rgt, grupo.fech_mns, grupo.prio_mns, "
                       "grupo.asun_mns, grupo.deta_mns, grupo.usua_rgt_orig from grupo join usuarios_prin u "
                       "on u.usua_rgt_grup = grupo.usua_rgt_dest and u.tipo_usu = 'U' "
                       "where not exists (select 1 from n where n.usua_rgt_dest = u.usua_rgt) "
                       "order by u.usua_rgt), "
                       "nuevos as (insert into mensajes_prin (usua_rgt_dest, fech_mns, prio_mns, asun_mns, deta_mns, "
                       "avis_mns, tipo_mns, usua_rgt_orig, area_mns, regi_rgt) "
                       "select m.usua_rgt, m.fech_mns, m.prio_mns, m.asun_mns, m.deta_mns, 0, 'S', m.usua_rgt_orig, "
                       "'TRB', t.k from miembros m, t order by m.usua_rgt returning usua_rgt_dest), "
                       "avisados as (insert into trabajos_avis (trab_trv, usua_rgt) "
                       "select t.k, nuevos.usua_rgt_dest from nuevos, t on conflict do nothing), "
                       "vacio as (update trabajos_prin set deta_trb = '' where trab_trb = (select k from t) "
                       "and deta_trb is null) "
                       "delete from mensajes_prin where mens_rgt in (select mens_rgt from grupo)");
    return sql;
}

} // namespace

QString Area_trb(const QString& caption)
{
    QString area = caption;
    const int at = area.indexOf(QLatin1Char('['));
    if (at >= 0)
        area = area.left(at);
    area.remove(QStringLiteral(" (") + par().Base_par + QLatin1Char(')'), Qt::CaseInsensitive);
    return area;
}

void Agre_trb(FormCore* form, const QString& action, const QString& detail)
{
    const QString process = form->process().toUpper().left(16);
    // The entry and its notices stand or fall together.
    Transaction work;
    if (!work.begun())
        return;
    // Texts longer than the log's columns would fail the whole save: they are cut.
    Ejec_prc(QStringLiteral("AGREGUE_TRABAJOS"),
             {process, par().Urgt_par, action.left(16), Area_trb(form->windowTitle()).left(64), detail.left(128)});
    Grab_prp(QStringLiteral("velmor_avisos"), mendSql(), {});
    work.commit();
}

} // namespace velmor
