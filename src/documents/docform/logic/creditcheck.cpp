/*
 * Checks a document against the limits of its entity's credit category and decides whether the
 * caller may go on. One query reads the limits and the switches of the rules; Cred_ctr then tries
 * the account balance, the oldest overdue item and the values held, in that order, and stops at
 * the first one broken. The amounts paid on the spot come from the view's value rows through
 * spotSums. A broken rule shows its message and leads to the authorisers of the category, whose
 * answer becomes the result. A limit or account query that does not open gives false, so unread
 * figures never count as a pass.
 */
#include "documents/docform/logic/creditcheck.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"

#include <optional>

namespace velmor::credit {

using docwriters::Cell;

namespace {

using Amount = std::optional<Decimal>;

// Keeps Null apart from zero: a Null limit switches its rule off, while a limit of 0 is a real
// limit that any positive exposure passes.
Amount amount(const Recordset& rs, const QString& column)
{
    const QVariant v = rs.field(column);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return Decimal::fromVariant(v);
}

// A Null switch converts to 0 and so reads as off.
bool flag(const Recordset& rs, const QString& column) { return rs.field(column).toInt() == 1; }

QString codn(const QString& code) { return Lite_rgt(code); }

// The signed sums of the on-the-spot values: S all of them, C those whose type counts for credit.
struct SpotSums {
    Decimal all, credit;
};

// Without withCredit the value types are not queried and credit stays zero, which is enough for
// the balance rule; with it there is one query per row.
SpotSums spotSums(const DocumentView& view, bool withCredit)
{
    SpotSums sums;
    const QString movement = view.field(QStringLiteral("Tipo_trb_mval"));
    for (const QStringList& r : view.rows(QStringLiteral("Vaco_lvw"))) {
        // A row whose movement matches the document's adds, any other subtracts: rows of 100 with
        // the same movement and 30 with the other give 70.
        const Decimal sign = Cell(r, 0) == movement ? Decimal(1) : Decimal(-1);
        const Decimal signedAmount = sign * Valr_mon(Cell(r, 10));
        sums.all += signedAmount;
        if (withCredit) {
            const QString counts = Rspt_sql(QStringLiteral("select [TIPOVALO_PRIN].ccrd_tvl from [TIPOVALO_PRIN] where "
                                                           "[TIPOVALO_PRIN].tval_tvl=%1")
                                                .arg(Lite_txt(Cell(r, 1))));
            // The type's ccrd_tvl is a factor here, so 0 leaves the value out of the credit sum
            // and 1 takes it in with its sign.
            sums.credit += Valr_dbl(counts) * signedAmount;
        }
    }
    return sums;
}

// The columns vary because the check of the current user needs only the name, while the
// authorisation request takes the key and the name. The text ends after its where clause, so a
// caller can append a limit.
QString authorisersSql(const QString& columns, const QString& category)
{
    return QStringLiteral("select %1 from [USUARIOS_PRIN] inner join [CATECRED_AUTO] on "
                          "[CATECRED_AUTO].usua_cca=[USUARIOS_PRIN].usua_usu where [CATECRED_AUTO].ccrd_rgt=%2")
        .arg(columns, Lite_rgt(category));
}

} // namespace

bool Cred_ctr(const DocumentView& view, const presave::Context& context)
{
    presave::activity(QString(), QStringLiteral("Situación Crediticia"));
    const QString entity = Lite_rgt(view.field(QStringLiteral("Enti_rgx")));
    // The inner join returns no row for an entity without a category, which ends the check with
    // true below. The outer join keeps a category that has no market.
    const Recordset category = Abre_rst(
        QStringLiteral(
            "select [CATECRED_PRIN].unif_ccr_impo, [CATECRED_PRIN].impo_ccr_unif, [CATECRED_PRIN].ccte_ccr_impo, "
            "[CATECRED_PRIN].impo_ccr_ccte, [CATECRED_PRIN].ccte_ccr_venc, [CATECRED_PRIN].dias_ccr, "
            "[CATECRED_PRIN].valo_ccr, [CATECRED_PRIN].impo_ccr_valo, [CATECRED_PRIN].cred_ccr_enti, "
            "[ENTIDADE_DETA].cred_end, [MERCADOS_PRIN].merc_mer from ([ENTIDADE_DETA] inner join [CATECRED_PRIN] "
            "on [CATECRED_PRIN].ccrd_rgt=[ENTIDADE_DETA].ccrd_rgt) left outer join [MERCADOS_PRIN] on "
            "[MERCADOS_PRIN].merc_rgt=[CATECRED_PRIN].merc_rgt where [ENTIDADE_DETA].enti_rgt=%1")
            .arg(entity));
    if (!category.isOpen())
        return false;
    if (category.eof())
        return true;

    const Decimal total = Valr_mon(view.field(QStringLiteral("Tota_trb")));
    // These two multiply into the addition to the limits: 1000 with a share of 0.5 adds 500 to
    // both. If either is Null, neither the balance rule nor the values rule applies, even with its
    // own limit filled; the overdue rule does not depend on them.
    const Amount own = amount(category, QStringLiteral("cred_end"));
    const Amount share = amount(category, QStringLiteral("cred_ccr_enti"));
    // The entity's own credit as it counts in both limits; a rule with an empty operand is not applied.
    const Amount extra = own && share ? Amount(*own * *share) : std::nullopt;
    bool broken = false;

    const bool balanceRule = flag(category, QStringLiteral("ccte_ccr_impo"));
    const bool overdueRule = flag(category, QStringLiteral("ccte_ccr_venc"));
    // Both rules read the same account query, so it runs once when either is switched on.
    if (balanceRule || overdueRule) {
        const Decimal spot = spotSums(view, false).all;
        QString market;
        // The category's market only turns the filter on; the market compared is the one chosen in
        // the document.
        if (!category.text(QStringLiteral("merc_mer")).isEmpty())
            market = QStringLiteral(" and [COMPROBA_PRIN].merc_rgt=") + codn(view.field(QStringLiteral("Merc_cbx")));
        // Pending amounts are signed by the type's ccte_tcm and multiplied by the document's rate
        // when its currency differs from the one in the context. An aggregate over no rows still
        // returns one row, with Null in both columns, so eof alone does not tell an empty account;
        // the Null tests below do.
        const Recordset account = Abre_rst(
            QStringLiteral(
                "select sum([COMPVENC_PRIN].pend_coc * [TIPOCOMP_PRIN].ccte_tcm * case when "
                "[COMPROBA_IMPO].mone_coi<>%1 then [COMPROBA_IMPO].pari_coi else 1 end) as sald_ecr, "
                "min(case when pend_coc<>0 then fech_coc_venc else null end) as fech_ecr from ((([COMPROBA_PRIN] "
                "inner join [COMPVENC_PRIN] on [COMPVENC_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt) inner join "
                "[COMPROBA_IMPO] on [COMPROBA_IMPO].comp_rgt=[COMPROBA_PRIN].comp_rgt) inner join [ENTIDADE_PRIN] on "
                "[ENTIDADE_PRIN].enti_rgt=[COMPROBA_PRIN].enti_rgt) inner join [TIPOCOMP_PRIN] on "
                "[TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt where [COMPROBA_PRIN].sucu_com=%2%3 and "
                "[TIPOCOMP_PRIN].ccte_tcm<>0 and [ENTIDADE_PRIN].enti_rgt=%4 and [COMPROBA_PRIN].anul is Null")
                .arg(Lite_nrm(context.currency), Lite_txt(view.field(QStringLiteral("Sucu_fij"))), market, entity),
            true);
        if (!account.isOpen())
            return false;
        const Amount balance = account.eof() ? std::nullopt : amount(account, QStringLiteral("sald_ecr"));
        const Amount limit = amount(category, QStringLiteral("impo_ccr_ccte"));
        if (balanceRule && balance && limit && extra) {
            // A balance of 800, a total of 300 and 100 paid on the spot expose 1000; against a
            // limit of 700 plus 200 the message shows 100. Exactly 900 would pass.
            const Decimal exposure = *balance + total - spot;
            if (exposure > *limit + *extra) {
                Mens_box(QStringLiteral("Excede el Límite Crediticio en ")
                             + formatNumber(exposure - (*limit + *extra), context.mask) + QStringLiteral(" !!"),
                         MB::Critical);
                broken = true;
            }
        }
        const QVariant oldest = account.eof() ? QVariant() : account.field(QStringLiteral("fech_ecr"));
        const QVariant days = category.field(QStringLiteral("dias_ccr"));
        // Tested only while nothing is broken, so the user sees one message at most from these
        // rules.
        if (!broken && overdueRule && !oldest.isNull() && oldest.isValid() && !days.isNull()) {
            const QDate due = oldest.toDate();
            // The allowance is taken off today: with 10 days on 30 June the threshold is 20 June.
            // An item due on 15 June is reported as 5 days, the days beyond the allowance, and one
            // due on 20 June passes.
            const QDate threshold = todayProvider()().addDays(-days.toInt());
            if (due.isValid() && due < threshold) {
                Mens_box(QStringLiteral("Comprobante Vencido en Cta. Cte. ")
                             + due.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" (")
                             + QString::number(due.daysTo(threshold)) + QStringLiteral("dias) !!"),
                         MB::Critical);
                broken = true;
            }
        }
    }

    if (!broken && flag(category, QStringLiteral("valo_ccr"))) {
        const SpotSums sums = spotSums(view, true);
        // Values in state C count whatever their date, those in state E only while their date has
        // not passed.
        const Recordset portfolio = Abre_rst(
            QStringLiteral("select sum(impo_vad) as impo_ecr from VALORES_VIEW where (VALORES_VIEW.eval_evl='C' "
                           "or (VALORES_VIEW.eval_evl='E' and VALORES_VIEW.fech_vad>=now())) and "
                           "VALORES_VIEW.enti_rgt_orig=%1 and VALORES_VIEW.ccrd_tvl=1")
                .arg(entity),
            true);
        if (!portfolio.isOpen())
            return false;
        const Amount held = portfolio.eof() ? std::nullopt : amount(portfolio, QStringLiteral("impo_ecr"));
        const Amount limit = amount(category, QStringLiteral("impo_ccr_valo"));
        // The rule is weighed when the document brings in credit values or its spot values do not
        // cover its total. In the second case the total is not added: with 700 held, no credit
        // values and a limit of 600, it breaks by 100.
        if ((sums.credit > Decimal() || total > sums.all) && held && limit && extra
            && *held + sums.credit > *limit + *extra) {
            Mens_box(QStringLiteral("Excede el Límite Crediticio de Valores en ")
                         + formatNumber(*held + sums.credit - (*limit + *extra), context.mask) + QStringLiteral(" !!"),
                     MB::Critical);
            broken = true;
        }
    }
    if (!broken)
        return true;

    // The authorisers are looked up by the category key in the label's tag, not by the row read
    // above.
    const QString tag = view.tag(QStringLiteral("Ccrd_lbl"));
    // One name is fetched and compared with the user; if it is another's, the request below is
    // made.
    const QString first = Rspt_sql(authorisersSql(QStringLiteral("[USUARIOS_PRIN].usua_usu"), tag) + " limit 1");
    if (!first.isEmpty() && first == context.userName) {
        Mens_box(QStringLiteral("Autorización Crediticia no Requerida por ser Usted Autorizante !!"), MB::Exclamation);
        return true;
    }
    // With nobody to authorise it, the broken limit stands.
    if (first.isEmpty())
        return false;
    const QString detail = QLatin1Char('(') + view.field(QStringLiteral("Enti_trb")) + QStringLiteral(") ")
                           + view.field(QStringLiteral("Nomb_trb_enti")) + QStringLiteral("\r\nImporte :")
                           + Form_num(view.field(QStringLiteral("Tota_trb")), context.mask);
    return presave::Soli_aut(authorisersSql(QStringLiteral("[USUARIOS_PRIN].usua_rgt, [USUARIOS_PRIN].usua_usu"), tag),
                             QStringLiteral("Autorización Crediticia"), detail, context);
}

} // namespace velmor::credit
