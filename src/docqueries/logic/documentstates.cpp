/*
 * Reads a document's current state, builds the statements that list its possible next states and
 * its history, and gives it a state. Esta_sql and Hist_sql only return text for the caller to run,
 * though Esta_sql first queries the current state through Esta_act. Esta_grb does the writing:
 * header first, then the history row if the state has none yet, then the stamp on that row.
 */
#include "docqueries/logic/documentstates.h"

#include "core/literals.h"
#include "core/savelock.h"
#include "core/sqlexec.h"

namespace velmor::ecmp {

// QString::toInt yields 0 for text that is no number, so an empty answer reads as 0, the value for
// "no state".
int Esta_act(int document)
{
    return Rspt_sql(QStringLiteral("select ecmp_rgt from [COMPROBA_PRIN] where comp_rgt=") + Lite_rgt(document))
        .toInt();
}

QString Esta_sql(int document, const QString& userKey)
{
    const QString current = QString::number(Esta_act(document));
    // The current state and its order are read now and written into the text as constants, so the
    // statement must be built anew after the document changes state.
    const QString order =
        Lite_num(Rspt_sql(QStringLiteral("select orde_ecm from [ESTACOMP_PRIN] where ecmp_rgt=") + Lite_rgt(current)));
    // With current state 3 of order 20, a state of order 30 requiring 3 is offered, one of order
    // 30 requiring 5 is not, and one of order 10 is not. Being the current state only satisfies
    // the previous-state test: it must still be admitted by the type, open to the user and not
    // cancelled. A Null rest_ecm counts as unrestricted.
    return QStringLiteral("select s.ecmp_rgt, s.nomb_ecm from [ESTACOMP_PRIN] s where exists (select 1 from "
                          "[TIPOCOMP_ESTA] t inner join [COMPROBA_PRIN] c on c.tcom_rgt=t.tcom_rgt where c.comp_rgt=")
           + Lite_rgt(document)
           + QStringLiteral(" and t.ecmp_rgt=s.ecmp_rgt) and (coalesce(s.rest_ecm, 0)=0 or exists (select 1 from "
                            "[ESTACOMP_USUA] u where u.ecmp_rgt=s.ecmp_rgt and u.usua_rgt=")
           + Lite_rgt(userKey) + QStringLiteral(")) and s.orde_ecm>=") + order + QStringLiteral(" and (s.ecmp_rgt=")
           + current + QStringLiteral(" or s.ecmp_rgt_prev is Null or s.ecmp_rgt_prev=") + current
           + QStringLiteral(") and s.anul is Null order by s.orde_ecm, s.nomb_ecm");
}

QString Hist_sql(int document)
{
    // The inner join with the anul test leaves out history rows whose state has since been
    // cancelled; the rows themselves stay in the table.
    return QStringLiteral("select s.nomb_ecm, h.fech_cos_comp, h.fech_cos_cump, h.resp_cos, h.ecmp_rgt from "
                          "[COMPROBA_ESTA] h inner join [ESTACOMP_PRIN] s on s.ecmp_rgt=h.ecmp_rgt where h.comp_rgt=")
           + Lite_rgt(document) + QStringLiteral(" and s.anul is Null order by s.orde_ecm, s.nomb_ecm");
}

bool Esta_grb(SaveForm* form, const QString& process, int document, int state, const QString& userCode)
{
    // A row that names no document, or no state chosen: nothing to give. A state given again,
    // the current one included, stamps its one history row with who gave it now.
    if (document <= 0 || state <= 0)
        return document > 0 && state > 0;
    const QString k = Lite_rgt(document);
    const QString n = Lite_rgt(state);
    // Two workstations giving states to one document at once would read the same highest row
    // number: the number is taken under the lock, with the writes, which stand or fall together.
    const SaveResult r = Grab_exc(form, process, [&] {
        const bool final =
            Rspt_sql(QStringLiteral("select fina_ecm from [ESTACOMP_PRIN] where ecmp_rgt=") + n).toInt() == 1;
        // A state that is not final sets fina_com back to Null, so moving a finished document to
        // such a state removes its finishing moment.
        if (!Grab_sql(QStringLiteral("update [COMPROBA_PRIN] set ecmp_rgt=") + n + QStringLiteral(", fina_com=")
                      + (final ? QStringLiteral("now()") : QStringLiteral("Null")) + QStringLiteral(" where comp_rgt=")
                      + k))
            return false;
        // The insert runs only when this state has no row yet, which keeps one row per state. The
        // aggregate without grouping returns one row even for a document with no history, so
        // numbering starts at 1; after a highest item_cos of 4 the next is 5.
        if (Rspt_sql(QStringLiteral("select count(*) from [COMPROBA_ESTA] where comp_rgt=") + k
                     + QStringLiteral(" and ecmp_rgt=") + n)
                    .toInt()
                == 0
            && !Grab_sql(QStringLiteral("insert into [COMPROBA_ESTA] (comp_rgt, item_cos, ecmp_rgt) select ") + k
                         + QStringLiteral(", coalesce(max(item_cos), 0)+1, ") + n
                         + QStringLiteral(" from [COMPROBA_ESTA] where comp_rgt=") + k))
            return false;
        // Runs for a row just inserted and for an old one alike, since the insert fills only the
        // key columns. The limit keeps the location subquery to a single value.
        return Grab_sql(QStringLiteral("update [COMPROBA_ESTA] set usua_cos=") + Lite_txt(userCode)
                        + QStringLiteral(", fech_cos_cump=now(), resp_cos=(select nullif(rtrim(d.resp_cod), '') from "
                                         "[COMPROBA_DETA] d where d.comp_rgt=")
                        + k
                        + QStringLiteral("), ubic_cos=(select nullif(rtrim(o.ubic_con), '') from [COMPROBA_ORDE] o "
                                         "where o.comp_rgt=")
                        + k + QStringLiteral(" limit 1) where comp_rgt=") + k + QStringLiteral(" and ecmp_rgt=") + n);
    });
    // Only Failed brings the message; another result that is not Committed returns false without
    // one from here.
    if (r == SaveResult::Failed)
        Mens_fal();
    return r == SaveResult::Committed;
}

} // namespace velmor::ecmp
