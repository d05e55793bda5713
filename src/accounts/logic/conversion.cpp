#include "accounts/logic/conversion.h"

#include "core/literals.h"
#include "core/values.h"

namespace velmor::accounts {

namespace {

// A session that has not read the general parameters knows no local currency: the environment's
// is taken, as the server's parity function takes it, never none (which would sum every currency
// as it stands).
QString localCurrency(const Conversion& c)
{
    if (!c.local.trimmed().isEmpty())
        return Lite_nrm(c.local);
    return QStringLiteral("(select max(rtrim(p.mone_par)) from [PARAMETR_PRIN] p where p.usua_rgt=0)");
}

} // namespace

QString Conv_par(const Conversion& c, const Priced& source)
{
    if (!c.unified)
        return QStringLiteral("1");
    // A parity of 0 is no rate at all.
    const QString parity = c.storedParity
                               ? QStringLiteral("nullif(%1, 0)").arg(source.parity)
                               : QStringLiteral("nullif(->Paridad(%1, now()::timestamp), 0)").arg(source.currency);
    return QStringLiteral("(case when coalesce(rtrim(%1), '') in ('', %2) then 1 else %3 end)")
        .arg(source.currency, localCurrency(c), parity);
}

QString Conv_imp(const Conversion& c, const QString& amount, const Priced& source)
{
    return QStringLiteral("round((%1)*%2, 2)").arg(amount, Conv_par(c, source));
}

QString Conv_par(const Conversion& c, const QString& documents)
{
    return Conv_par(c, Priced{documents + QStringLiteral(".mone_coi"), documents + QStringLiteral(".pari_coi")});
}

QString Conv_imp(const Conversion& c, const QString& amount, const QString& documents)
{
    return QStringLiteral("round((%1)*%2, 2)").arg(amount, Conv_par(c, documents));
}

QString Conv_djn(const Conversion& c, const QString& documents, const QString& key, const QString& sign,
                 bool everyEntity)
{
    // At a rate of 1 the items, which the save holds to the total, add up to it: only documents
    // converted at another rate read them. Over every entity they are read all at once and joined
    // by their key; for one entity's documents, each of them reads its own.
    if (everyEntity) {
        const QString rate = Conv_par(c, Priced{QStringLiteral("ci_.mone_coi"), QStringLiteral("ci_.pari_coi")});
        return QStringLiteral("left join (select cv_.comp_rgt, sum(round(cv_.impo_coc*ct_.ccte_tcm*%1, 2)) as impo "
                              "from [COMPVENC_PRIN] cv_ inner join [COMPROBA_IMPO] ci_ on ci_.comp_rgt=cv_.comp_rgt "
                              "inner join [COMPROBA_PRIN] cp_ on cp_.comp_rgt=cv_.comp_rgt inner join [TIPOCOMP_PRIN] "
                              "ct_ on ct_.tcom_rgt=cp_.tcom_rgt where %1<>1 group by cv_.comp_rgt) cv_doc on "
                              "cv_doc.comp_rgt=%2 ")
            .arg(rate, key);
    }
    return QStringLiteral("left join lateral (select sum(round(cv_.impo_coc*%1*%2, 2)) as impo from [COMPVENC_PRIN] "
                          "cv_ where cv_.comp_rgt=%3 and %2<>1) cv_doc on true ")
        .arg(sign, Conv_par(c, documents), key);
}

QString Conv_doc(const Conversion& c, const QString& documents, const QString& sign)
{
    return QStringLiteral("coalesce(cv_doc.impo, round(%1.tota_coi*%2*%3, 2))")
        .arg(documents, sign, Conv_par(c, documents));
}

QString Conv_apl(const Conversion& c, const QString& row, const QString& documents, const QString& sign)
{
    // The row that applies the paying document's own due item is its counterpart: the paying
    // document is the one whose detail names the applying document as its related one, and its
    // one due item the row takes off.
    const QString rate = Conv_par(c, Priced{QStringLiteral("oi_.mone_coi"), QStringLiteral("oi_.pari_coi")});
    return QStringLiteral(
               "(case when exists (select 1 from [COMPROBA_DETA] od_ where od_.comp_rgt=%1.comp_rgt_rela and "
               "od_.comp_rgt_rela=%1.comp_rgt) and (select count(*) from [COMPRELA_VENC] oc_ where "
               "oc_.comp_rgt=%1.comp_rgt and oc_.comp_rgt_rela=%1.comp_rgt_rela)=1 then -coalesce((select sum(round(oa_.impo_cow*ot_.ccte_tcm*%4, 2)) "
               "from [COMPRELA_VENC] oa_ inner join [COMPROBA_PRIN] op_ on op_.comp_rgt=oa_.comp_rgt_rela inner join "
               "[TIPOCOMP_PRIN] ot_ on ot_.tcom_rgt=op_.tcom_rgt inner join [COMPROBA_IMPO] oi_ on "
               "oi_.comp_rgt=oa_.comp_rgt_rela left join [COMPROBA_DETA] ox_ on ox_.comp_rgt=oa_.comp_rgt_rela where "
               "oa_.comp_rgt=%1.comp_rgt and ox_.comp_rgt_rela is distinct from %1.comp_rgt), 0) else "
               "round(%1.impo_cow*%2*%3, 2) end)")
        .arg(row, sign, Conv_par(c, documents), rate);
}

QString Conv_pjn(const Conversion& c, const QString& documents, const QString& items, const QString& sign,
                 bool everyEntity, const QString& date)
{
    // One read of the item's applications, whatever number of times the statement shows, tests or
    // sums what is pending on it: an application converted in place looks up its document's own
    // item and application document, once per mention. Over every entity the applications are
    // read all at once and joined by their item; for one entity's items, each reads its own.
    // Only the applications of documents dated up to the date count at a past date; all the rows of
    // an application document share its date.
    const QString dated = date.isEmpty()
                              ? QString()
                              : QStringLiteral("inner join [COMPROBA_PRIN] ap_d on ap_d.comp_rgt=ap_v.comp_rgt and "
                                               "ap_d.fech_com<=%1 ")
                                    .arg(date);
    // Over every entity the rule of Conv_apl is read at once for every application: its own
    // conversion; whether it takes off the due item of the document that names its application
    // document as the related one, and is the only row to take off that document; and the sum of
    // the application document's other rows, each converted.
    if (everyEntity) {
        const QString converted =
            QStringLiteral("round(ap_v.impo_cow*ap_t.ccte_tcm*%1, 2)").arg(Conv_par(c, QStringLiteral("ap_i")));
        return QStringLiteral(
                   "left join (select ap_w.comp_rgt_rela, ap_w.item_cow_rela, sum(ap_w.raw) as raw, sum(case when "
                   "ap_w.names and ap_w.rows=1 then -coalesce(ap_w.others, 0) else ap_w.conv end) as impo from (select "
                   "ap_v.comp_rgt_rela, ap_v.item_cow_rela, ap_v.impo_cow*ap_t.ccte_tcm as raw, %1 as conv, "
                   "coalesce(ap_x.comp_rgt_rela=ap_v.comp_rgt, false) as names, count(*) over (partition by "
                   "ap_v.comp_rgt, ap_v.comp_rgt_rela) as rows, sum(%1) filter (where ap_x.comp_rgt_rela is distinct "
                   "from ap_v.comp_rgt) over (partition by ap_v.comp_rgt) as others from [COMPRELA_VENC] ap_v inner join "
                   "[COMPROBA_PRIN] ap_p on ap_p.comp_rgt=ap_v.comp_rgt_rela inner join [TIPOCOMP_PRIN] ap_t on "
                   "ap_t.tcom_rgt=ap_p.tcom_rgt inner join [COMPROBA_IMPO] ap_i on ap_i.comp_rgt=ap_v.comp_rgt_rela "
                   "left join [COMPROBA_DETA] ap_x on ap_x.comp_rgt=ap_v.comp_rgt_rela %2) ap_w group by "
                   "ap_w.comp_rgt_rela, ap_w.item_cow_rela) ap_pen on ap_pen.comp_rgt_rela=%3.comp_rgt and "
                   "ap_pen.item_cow_rela=%3.item_coc ")
            .arg(converted, dated, items);
    }
    return QStringLiteral("left join lateral (select sum(ap_v.impo_cow*%1) as raw, sum(%2) as impo from "
                          "[COMPRELA_VENC] ap_v %3where ap_v.comp_rgt_rela=%4.comp_rgt and "
                          "ap_v.item_cow_rela=%4.item_coc) ap_pen on true ")
        .arg(sign, Conv_apl(c, QStringLiteral("ap_v"), documents, sign), dated, items);
}

QString Conv_pen(const Conversion& c, const QString& documents, const QString& items, const QString& sign)
{
    return QStringLiteral("(round(%1.impo_coc*%2*%3, 2)-coalesce(ap_pen.impo, 0))")
        .arg(items, sign, Conv_par(c, documents));
}

QString Conv_prw(const QString& items, const QString& sign)
{
    return QStringLiteral("(%1.impo_coc*%2-coalesce(ap_pen.raw, 0))").arg(items, sign);
}

QString Conv_pnz(const Conversion& c, const QString& documents, const QString& items, const QString& sign)
{
    return QStringLiteral("(%1.pend_coc<>0 or %2<>0)").arg(items, Conv_pen(c, documents, items, sign));
}

QString Conv_sinp(const Conversion& c, const QString& documents, const QString& designation)
{
    if (!c.unified)
        return QStringLiteral("cast(Null as text)");
    return QStringLiteral("case when %1 is Null then %2 end").arg(Conv_par(c, documents), designation);
}

QString Conv_vimp(const Conversion& c, const QString& amount)
{
    return Conv_imp(c, amount, QStringLiteral("COMPROBA_VIEW"));
}

QString Conv_vdjn(const Conversion& c, bool everyEntity)
{
    return Conv_djn(c, QStringLiteral("COMPROBA_VIEW"), QStringLiteral("COMPROBA_VIEW.comp_rgx"),
                    QStringLiteral("COMPROBA_VIEW.ccte_tcm"), everyEntity);
}

QString Conv_vdoc(const Conversion& c)
{
    return Conv_doc(c, QStringLiteral("COMPROBA_VIEW"), QStringLiteral("COMPROBA_VIEW.ccte_tcm"));
}

QString Conv_vsinp(const Conversion& c)
{
    return Conv_sinp(
        c, QStringLiteral("COMPROBA_VIEW"),
        QStringLiteral("concat(trim(COMPROBA_VIEW.tcom_tcm), COMPROBA_VIEW.punt_com, COMPROBA_VIEW.nume_com)"));
}

QString Conv_vpjn(const Conversion& c)
{
    return Conv_pjn(c, QStringLiteral("COMPROBA_VIEW"), QStringLiteral("[COMPVENC_PRIN]"),
                    QStringLiteral("COMPROBA_VIEW.ccte_tcm"), true);
}

QString Conv_vpen(const Conversion& c)
{
    return Conv_pen(c, QStringLiteral("COMPROBA_VIEW"), QStringLiteral("[COMPVENC_PRIN]"),
                    QStringLiteral("COMPROBA_VIEW.ccte_tcm"));
}

QString Conv_vpnz(const Conversion& c)
{
    return Conv_pnz(c, QStringLiteral("COMPROBA_VIEW"), QStringLiteral("[COMPVENC_PRIN]"),
                    QStringLiteral("COMPROBA_VIEW.ccte_tcm"));
}

Decimal Conv_val(const QVariant& column) { return Valr_mon(column); }

QString Conv_txt(const Decimal& amount) { return formatNumber(amount, AmountMask); }

QString Conv_cel(const Decimal& amount) { return amount.isZero() ? QString() : Conv_txt(amount); }

} // namespace velmor::accounts
