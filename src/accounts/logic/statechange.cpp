/*
 * Finds which states a document may take, lists those it has had and records a new one. The
 * current state, read by Ecmp_act, is the base of both the offer and the save: it limits what
 * Ecmp_ofr lists, and it lets Ecmp_grb stop early when nothing would change. The writing is done
 * in one callback run by Grab_exc, where the history row has to exist before it is stamped.
 */
#include "accounts/logic/statechange.h"

#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor::accounts {

// A missing document or an empty state converts to 0, which therefore stands for "no state".
int Ecmp_act(const QString& document)
{
    return Rspt_sql(QStringLiteral("select ecmp_rgt from [COMPROBA_PRIN] where [COMPROBA_PRIN].comp_rgt=")
                    + Lite_rgt(document))
        .toInt();
}

QString Ecmp_ofr(const QString& document, const QString& userKey)
{
    const int current = Ecmp_act(document);
    // The rank of the current state is the lower limit of the offer.
    const QString order = Lite_num(Rspt_sql(
        QStringLiteral("select orde_ecm from [ESTACOMP_PRIN] where [ESTACOMP_PRIN].ecmp_rgt=") + Lite_rgt(current)));
    // The current state stays in the offer. With a current rank of 20, a state of rank 10 is out,
    // one of rank 30 is in if its previous state is the current one or Null, and out if it names
    // another.
    const QString c = Lite_rgt(current);
    // A state restricted to listed users is offered once, however many users it lists.
    return QStringLiteral("select [ESTACOMP_PRIN].ecmp_rgt,[ESTACOMP_PRIN].nomb_ecm from [ESTACOMP_PRIN] "
                          "inner join [TIPOCOMP_ESTA] on [TIPOCOMP_ESTA].ecmp_rgt=[ESTACOMP_PRIN].ecmp_rgt "
                          "inner join [COMPROBA_PRIN] on [COMPROBA_PRIN].tcom_rgt=[TIPOCOMP_ESTA].tcom_rgt "
                          "where [COMPROBA_PRIN].comp_rgt=%1 and ([ESTACOMP_PRIN].rest_ecm=0 or exists (select 1 "
                          "from [ESTACOMP_USUA] where [ESTACOMP_USUA].ecmp_rgt=[ESTACOMP_PRIN].ecmp_rgt and "
                          "[ESTACOMP_USUA].usua_rgt=%2)) and [ESTACOMP_PRIN].orde_ecm>=%3 and "
                          "([ESTACOMP_PRIN].ecmp_rgt=%4 or [ESTACOMP_PRIN].ecmp_rgt_prev is Null or "
                          "[ESTACOMP_PRIN].ecmp_rgt_prev=%4) and [ESTACOMP_PRIN].anul is Null "
                          "order by [ESTACOMP_PRIN].orde_ecm, [ESTACOMP_PRIN].nomb_ecm")
        .arg(Lite_rgt(document), Lite_rgt(userKey), order, c);
}

QString Ecmp_his(const QString& document)
{
    // The rows follow the rank of the states, not the dates on which they were given, and voided
    // states are left out.
    return QStringLiteral("select [ESTACOMP_PRIN].nomb_ecm, [COMPROBA_ESTA].fech_cos_comp, "
                          "[COMPROBA_ESTA].fech_cos_cump, [COMPROBA_ESTA].resp_cos, [ESTACOMP_PRIN].ecmp_rgt "
                          "from [ESTACOMP_PRIN] inner join [COMPROBA_ESTA] on "
                          "[COMPROBA_ESTA].ecmp_rgt=[ESTACOMP_PRIN].ecmp_rgt where [ESTACOMP_PRIN].anul is Null and "
                          "[COMPROBA_ESTA].comp_rgt=%1 order by [ESTACOMP_PRIN].orde_ecm, [ESTACOMP_PRIN].nomb_ecm")
        .arg(Lite_rgt(document));
}

StateOutcome Ecmp_grb(SaveForm* form, const QString& document, int state, const QString& userName)
{
    const QString K = Lite_rgt(document);
    // Lite_rgt's text "Null" marks a document without a key, and 0 is no state; neither may reach
    // the updates below.
    if (K == u"Null" || state == 0)
        return StateOutcome::Unchanged;
    // Tested before Grab_exc, so confirming the current state takes no lock and leaves the time
    // already stamped on its history row.
    if (Ecmp_act(document) == state)
        return StateOutcome::Unchanged;
    const QString S = QString::number(state);
    // A step that returns false skips the ones after it and hands the failure to Grab_exc.
    const SaveResult r = Grab_exc(form, QStringLiteral("FRMCCTE"), [&]() -> bool {
        const bool final = Rspt_sql(QStringLiteral("select fina_ecm from [ESTACOMP_PRIN] where "
                                                   "[ESTACOMP_PRIN].ecmp_rgt=")
                                    + S)
                               .toInt()
                           == 1;
        // The final date follows the new state: a final one sets it to now, any other clears it,
        // also when the document leaves a final state.
        if (!Grab_sql(QStringLiteral("update [COMPROBA_PRIN] set ecmp_rgt=%1,fina_com=%2 where "
                                     "[COMPROBA_PRIN].comp_rgt=%3")
                          .arg(S, final ? QStringLiteral("now()") : QStringLiteral("Null"), K)))
            return false;
        // A state is held once per document. With items 1 and 2 present a new state becomes 3, and
        // the first ever becomes 1 through the coalesce; a state given before keeps its row and
        // number.
        if (!Grab_sql(QStringLiteral("insert into [COMPROBA_ESTA] (comp_rgt, item_cos, ecmp_rgt) select %1, "
                                     "coalesce((select max(item_cos) from [COMPROBA_ESTA] where comp_rgt=%1), 0)+1, %2 "
                                     "where not exists (select 1 from [COMPROBA_ESTA] where comp_rgt=%1 and "
                                     "ecmp_rgt=%2)")
                          .arg(K, S)))
            return false;
        // Responsible and location are copied from the document as they stand now, so later
        // changes there do not alter the history row.
        const QString responsible =
            Rspt_sql(QStringLiteral("select resp_cod from [COMPROBA_DETA] where [COMPROBA_DETA].comp_rgt=") + K);
        const QString location =
            Rspt_sql(QStringLiteral("select ubic_con from [COMPROBA_ORDE] where [COMPROBA_ORDE].comp_rgt=") + K);
        // This must follow the insert, or a new state would have no row to update. For a state
        // given again it replaces the earlier user, time, responsible and location.
        return Grab_sql(QStringLiteral("update [COMPROBA_ESTA] set usua_cos=%1,fech_cos_cump=now(), resp_cos=%2,"
                                       "ubic_cos=%3 where [COMPROBA_ESTA].comp_rgt=%4 and [COMPROBA_ESTA].ecmp_rgt=%5")
                            .arg(Lite_nrm(userName), Lite_nrm(responsible), Lite_nrm(location), K, S));
    });
    switch (r) {
    case SaveResult::Committed:
        return StateOutcome::Written;
    case SaveResult::Refused:
        return StateOutcome::Refused;
    // Any result other than the two above counts as a failure.
    default:
        return StateOutcome::Failed;
    }
}

} // namespace velmor::accounts
