#include "documents/docform/logic/applicationlines.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

namespace velmor {

namespace {

using docwriters::Cell;
using docwriters::Rows;

QString num(int n) { return QString::number(n); }

Decimal dec(const Recordset& rs, const char* column) { return Decimal::fromVariant(rs.field(QLatin1String(column))); }
QString txt(const Recordset& rs, const char* column) { return rs.text(QLatin1String(column)); }
int key(const Recordset& rs, const char* column) { return rs.field(QLatin1String(column)).toInt(); }

QString byEntityKey(const QString& keyParts)
{
    return keyParts.contains(QLatin1String("ENT,")) ? QStringLiteral("1") : QString();
}

// The conditions every relation rule puts on a candidate document of the view `v` under the rule `r`.
QString pointRule(const LineContext& ctx)
{
    return QStringLiteral(" and (v.punt_com = %1 or r.punt_tcr = 0)").arg(Lite_txt(ctx.point));
}
const QLatin1String AuthRule(" and (v.auto_cod_usua is not null or r.requ_tcr_auto = 0)");
const QLatin1String StateRule(" and (r.ecmp_rgt_rela is null or r.ecmp_rgt_rela = v.ecmp_rgt)");

} // namespace

QString Nume_fmt(const QString& typed)
{
    return QStringLiteral("%1").arg(Decimal::read(typed).toLongLong(), 8, 10, QLatin1Char('0'));
}

QString Apli_mon(const Decimal& amount, const QString& mask) { return Form_num(QVariant::fromValue(amount), mask); }

QString Lista_rgt(const QList<int>& keys)
{
    QStringList parts{QStringLiteral("0")};
    for (int k : keys)
        parts << num(k);
    return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

// ---- applications ----

ApplicationTotals Apli_tot(const Rows& lines, const QString& currency)
{
    ApplicationTotals t;
    for (const QStringList& line : lines) {
        const Decimal factor = Cell(line, ApliCol::Mone) == currency ? Decimal(1) : Valr_mon(Cell(line, ApliCol::Pari));
        const Decimal debit = Valr_mon(Cell(line, ApliCol::Debe));
        const Decimal credit = Valr_mon(Cell(line, ApliCol::Haber));
        t.debit += factor * debit;
        t.credit += factor * credit;
        t.difference += factor * (debit - credit);
    }
    return t;
}

Rows Apli_peg(const LineContext& ctx, const QString& amountMask)
{
    const QString sql =
        QStringLiteral(
            "select v.comp_rgx, v.tcom_tcm, v.punt_com, v.nume_com, c.item_coc, c.fech_coc_venc, c.obse_coc, "
            "v.enti_ent, c.pend_coc * v.ccte_tcm as pend_cte, v.clav_atc, v.mone_coi, v.pari_coi "
            "from [COMPROBA_VIEW] v "
            "inner join [COMPVENC_PRIN] c on c.comp_rgt = v.comp_rgx "
            "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = v.tcom_rgt "
            "where v.sucu_com = %1 and abs(c.pend_coc * v.ccte_tcm) > 0 "
            "and (v.enti_rgt = %2 or v.enti_rgt_agru = %2) and r.tcom_rgt = %3")
            .arg(Lite_txt(ctx.branch), Lite_rgt(ctx.entityKey), Lite_rgt(ctx.typeKey))
        + pointRule(ctx) + AuthRule + StateRule + QStringLiteral(" order by c.fech_coc_venc, v.comp_rgx");
    Rows lines;
    for (Recordset rs = Abre_rst(sql, true); !rs.eof(); rs.moveNext()) {
        const Decimal p = dec(rs, "pend_cte");
        const QString debit = p > Decimal(0) ? Apli_mon(p, amountMask) : QString();
        const QString credit = p < Decimal(0) ? Apli_mon(p.abs(), amountMask) : QString();
        const QString entity = byEntityKey(txt(rs, "clav_atc")).isEmpty() ? QString() : txt(rs, "enti_ent");
        lines << QStringList{txt(rs, "tcom_tcm"),
                             txt(rs, "punt_com"),
                             txt(rs, "nume_com"),
                             entity,
                             txt(rs, "item_coc"),
                             txt(rs, "fech_coc_venc"),
                             debit,
                             credit,
                             txt(rs, "obse_coc"),
                             debit,
                             credit,
                             num(key(rs, "comp_rgx")),
                             txt(rs, "mone_coi"),
                             txt(rs, "pari_coi")};
    }
    return lines;
}

QStringList Apli_own(const OwnDocument& own, const QString& amountMask)
{
    const Decimal total = own.total;
    const Decimal signedTotal = total * Decimal(own.sign);
    const QString absolute = Apli_mon(total.abs(), amountMask);
    return {own.type,
            own.point,
            own.number,
            QString(),
            QStringLiteral("1"),
            own.date.isValid() ? own.date.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            signedTotal > Decimal(0) ? absolute : QString(),
            signedTotal < Decimal(0) ? absolute : QString(),
            QStringLiteral("Comprobante en Curso"),
            total > Decimal(0) ? absolute : QString(),
            total < Decimal(0) ? absolute : QString(),
            QStringLiteral("0"),
            own.currency,
            own.parity};
}

QString Apli_bus_tcom(const LineContext& ctx)
{
    return QStringLiteral("select t.tcom_tcm, t.nomb_tcm from [TIPOCOMP_PRIN] t "
                          "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = t.tcom_rgt "
                          "where r.tcom_rgt = %1 and t.ccte_tcm <> 0 order by t.nomb_tcm")
        .arg(Lite_rgt(ctx.typeKey));
}

QString Apli_bus_comp(const LineContext& ctx, const QString& type, const QString& point)
{
    QString sql =
        QStringLiteral("select v.nume_com, v.fech_com, v.nomb_ent, c.pend_coc from [COMPROBA_VIEW] v "
                       "inner join [COMPVENC_PRIN] c on c.comp_rgt = v.comp_rgx "
                       "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = v.tcom_rgt "
                       "where r.tcom_rgt = %1")
            .arg(Lite_rgt(ctx.typeKey))
        + pointRule(ctx) + AuthRule + StateRule
        + QStringLiteral(" and v.sucu_com = %1 and v.tcom_tcm = %2").arg(Lite_txt(ctx.branch), Lite_txt(type));
    if (!point.trimmed().isEmpty())
        sql += QStringLiteral(" and v.punt_com = %1").arg(Lite_txt(point));
    return sql
           + QStringLiteral(" and v.enti_rgt = %1 and c.pend_coc <> 0 and v.anul is null order by c.fech_coc_venc")
                 .arg(Lite_rgt(ctx.entityKey));
}

QString Apli_code(const QString& type, const QString& number, const QString& point, const QString& entity)
{
    return type + number + point + entity;
}

std::optional<AppliedType> Apli_tipo(const LineContext& ctx, const QString& typed)
{
    const Recordset rs = Abre_rst(QStringLiteral("select t.tcom_tcm, t.emis_tcm, a.clav_atc from [TIPOCOMP_PRIN] t "
                                                 "inner join [AREATCOM_PRIN] a on a.atcm_atc = t.atcm_tcm "
                                                 "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = t.tcom_rgt "
                                                 "where r.tcom_rgt = %1 and t.anul is null and t.tcom_tcm = %2")
                                      .arg(Lite_rgt(ctx.typeKey), Lite_txt(typed)));
    if (rs.eof())
        return std::nullopt;
    return AppliedType{txt(rs, "tcom_tcm"), key(rs, "emis_tcm") != 0, !byEntityKey(txt(rs, "clav_atc")).isEmpty()};
}

int Apli_cant(const LineContext& ctx, const QString& code)
{
    const QString sql = QStringLiteral("select count(*) from [COMPROBA_PRIN] v "
                                       "inner join [COMPROBA_DETA] d on d.comp_rgt = v.comp_rgt "
                                       "inner join [COMPROBA_IMPO] i on i.comp_rgt = v.comp_rgt "
                                       "inner join [COMPVENC_PRIN] c on c.comp_rgt = v.comp_rgt "
                                       "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = v.tcom_rgt "
                                       "where r.tcom_rgt = %1 and (v.punt_com = %2 or r.punt_tcr = 0) "
                                       "and (d.auto_cod_usua is not null or r.requ_tcr_auto = 0)")
                            .arg(Lite_rgt(ctx.typeKey), Lite_txt(ctx.point))
                        + StateRule
                        + QStringLiteral(" and v.sucu_com = %1 and v.comp_com = %2 and c.pend_coc <> 0")
                              .arg(Lite_txt(ctx.branch), Lite_txt(code));
    return Rspt_sql(sql).toInt();
}

int Apli_item(const LineContext& ctx, const QString& code)
{
    return Rspt_sql(QStringLiteral("select c.item_coc from [COMPROBA_PRIN] v "
                                   "inner join [COMPVENC_PRIN] c on c.comp_rgt = v.comp_rgt "
                                   "where v.sucu_com = %1 and v.comp_com = %2 and c.pend_coc <> 0 "
                                   "order by c.item_coc")
                        .arg(Lite_txt(ctx.branch), Lite_txt(code)))
        .toInt();
}

namespace {

QString instalmentSql(const QString& columns, const LineContext& ctx, const QString& code, int item)
{
    return QStringLiteral("select %1 from [COMPROBA_VIEW] v inner join [COMPVENC_PRIN] c on c.comp_rgt = v.comp_rgx "
                          "where (v.enti_rgt = %2 or v.enti_rgt_agru = %2) and v.sucu_com = %3 and v.comp_com = %4 "
                          "and c.item_coc = %5 and c.pend_coc <> 0")
        .arg(columns, Lite_rgt(ctx.entityKey), Lite_txt(ctx.branch), Lite_txt(code), Lite_num(item));
}

} // namespace

std::optional<PendingInstalment> Apli_cuot(const LineContext& ctx, const QString& code, int item)
{
    const Recordset rs = Abre_rst(instalmentSql(QStringLiteral("c.fech_coc_venc, c.pend_coc * v.ccte_tcm as pend_cte, "
                                                               "c.obse_coc, v.mone_coi, v.pari_coi"),
                                                ctx, code, item));
    if (rs.eof())
        return std::nullopt;
    return PendingInstalment{rs.field(QStringLiteral("fech_coc_venc")).toDate(), txt(rs, "obse_coc"),
                             txt(rs, "mone_coi"), txt(rs, "pari_coi"), dec(rs, "pend_cte").rounded(4)};
}

std::optional<Decimal> Apli_lim(bool debitField, bool own, const Decimal& pending, const Decimal& typed,
                                const Decimal& total)
{
    if (own)
        return typed > total ? std::optional<Decimal>(total) : std::nullopt;
    const bool limited = debitField ? pending > Decimal(0) : pending < Decimal(0);
    if (limited && typed > pending.abs())
        return pending.abs();
    return std::nullopt;
}

// ---- related documents ----

Rows Rela_peg(const RelatedContext& ctx, int onlyKey, const QString& amountMask)
{
    QString sql =
        QStringLiteral("select distinct v.comp_rgx, v.comp_com, v.fech_com, v.tcom_tcm, v.punt_com, v.nume_com, "
                       "v.clav_atc, v.enti_ent, v.obse_cod from [COMPROBA_VIEW] v "
                       "left outer join [COMPARTI_PRIN] a on a.comp_rgt = v.comp_rgx "
                       "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = v.tcom_rgt "
                       "where r.tcom_rgt = %1")
            .arg(Lite_rgt(ctx.typeKey));
    if (onlyKey)
        sql += QStringLiteral(" and v.comp_rgx = %1").arg(Lite_rgt(onlyKey));
    sql += QStringLiteral(" and v.sucu_com = %1 and v.enti_rgt = %2 and r.pega_tcr = 1 "
                          "and (a.pend_coa > 0 or r.pend_tcr_arti = 0 or %3 = 1)")
               .arg(Lite_txt(ctx.branch), Lite_rgt(ctx.entityKey), num(ctx.differential ? 1 : 0))
           + pointRule(ctx) + AuthRule + StateRule
           + QStringLiteral(" and v.anul is null order by v.fech_com, v.tcom_tcm, v.punt_com, v.nume_com, v.obse_cod");
    Rows lines;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        lines << Rela_line(txt(rs, "tcom_tcm"), txt(rs, "punt_com"), txt(rs, "nume_com"),
                           byEntityKey(txt(rs, "clav_atc")).isEmpty() ? QString() : txt(rs, "enti_ent"), QString(),
                           Decimal(0), Decimal(0), txt(rs, "obse_cod"), txt(rs, "comp_com"), key(rs, "comp_rgx"),
                           amountMask);
    return lines;
}

QList<RelatedArticle> Rela_arts(const LineContext& ctx, const QList<int>& keys)
{
    const QString sql =
        QStringLiteral(
            "select case when r.pend_tcr_arti = 1 then a.pend_coa else a.cant_coa end as cant, "
            "a.prec_coa * r.tras_tcr_prec as prec, r.inhi_tcr_exis, a.boni_coa, a.fech_coa, u.cuen_cta, n.ccnt_ccn, "
            "p.comp_com, a.item_coa, a.iden_coa, a.obse_coa, t.tart_tar, t.arti_art, t.arti_rgx, t.nomb_art, t.exis_tar, "
            "x.exis_tcx, x.eexi_rgt_prin, x.eexi_rgt_secu, r.rest_tcr "
            "from [COMPARTI_PRIN] a "
            "inner join [COMPROBA_PRIN] p on p.comp_rgt = a.comp_rgt "
            "left outer join [COMPROBA_DETA] d on d.comp_rgt = p.comp_rgt "
            "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = p.tcom_rgt "
            "left outer join [TIPOCOMP_EXIS] x on x.tcom_rgt = p.tcom_rgt "
            "inner join [ARTICULO_VIEW] t on t.arti_rgx = a.arti_rgt "
            "left outer join [CUENTAS_PRIN] u on u.cuen_rgt = a.cuen_rgt "
            "left outer join [CENTCONT_PRIN] n on n.ccnt_rgt = a.ccnt_rgt "
            "where p.comp_rgt in %1 and r.tcom_rgt = %2 and (a.pend_coa <> 0 or r.pend_tcr_arti = 0) "
            "and (r.eart_rgt is null or r.eart_rgt = a.eart_rgt) and (p.punt_com = %3 or r.punt_tcr = 0) "
            "and (d.auto_cod_usua is not null or r.requ_tcr_auto = 0) "
            "order by p.comp_com, case when r.orde_tcr = 1 then lpad(a.item_coa::text, 4, '0') else t.arti_art end")
            .arg(Lista_rgt(keys), Lite_rgt(ctx.typeKey), Lite_txt(ctx.point));
    QList<RelatedArticle> lines;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        RelatedArticle l;
        l.quantity = dec(rs, "cant");
        l.price = dec(rs, "prec");
        l.noStock = key(rs, "inhi_tcr_exis") == 1;
        l.bonus = dec(rs, "boni_coa");
        l.date = txt(rs, "fech_coa");
        l.account = txt(rs, "cuen_cta");
        l.centre = txt(rs, "ccnt_ccn");
        l.code = txt(rs, "comp_com");
        l.item = key(rs, "item_coa");
        l.iden = txt(rs, "iden_coa");
        l.note = txt(rs, "obse_coa");
        l.tart = txt(rs, "tart_tar");
        l.arti = txt(rs, "arti_art");
        l.articleKey = key(rs, "arti_rgx");
        l.name = txt(rs, "nomb_art");
        l.stockArticle = key(rs, "exis_tar") != 0;
        l.stockSign = key(rs, "exis_tcx");
        l.primaryState = txt(rs, "eexi_rgt_prin");
        l.secondaryState = txt(rs, "eexi_rgt_secu");
        l.restriction = txt(rs, "rest_tcr");
        lines << l;
    }
    return lines;
}

QString Rela_deta(const QList<int>& keys)
{
    return Rspt_sql(
        QStringLiteral("select deta_cod from [COMPROBA_DETA] where comp_rgt in %1 limit 1").arg(Lista_rgt(keys)));
}

bool Rela_sinalm(int documentStock, int relatedStock, const QString& relatedState, const QString& documentState,
                 bool noStock, bool stockArticle)
{
    return documentStock == 0 || (relatedStock == documentStock && relatedState == documentState) || noStock
           || !stockArticle;
}

QList<RelatedStock> Rela_exis(const LineContext& ctx, const QStringList& articleCodes)
{
    QStringList codes{Lite_txt(QStringLiteral("XX"))};
    for (const QString& c : articleCodes)
        codes << Lite_txt(c);
    const QString sql =
        QStringLiteral("select distinct v.comp_rgx, v.comp_com, v.fech_com, v.tcom_tcm, v.punt_com, v.nume_com, "
                       "v.clav_atc, v.enti_ent, v.obse_cod, t.arti_art, a.item_coa, a.prec_coa, a.fech_coa, "
                       "x.eexi_rgt_prin, x.eexi_rgt_secu, x.exis_tcx, r.rest_tcr from [COMPROBA_VIEW] v "
                       "inner join [COMPARTI_PRIN] a on a.comp_rgt = v.comp_rgx "
                       "inner join [ARTICULO_PRIN] t on t.arti_rgt = a.arti_rgt "
                       "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = v.tcom_rgt "
                       "left outer join [TIPOCOMP_EXIS] x on x.tcom_rgt = v.tcom_rgt "
                       "where r.tcom_rgt = %1 and v.sucu_com = %2 and v.enti_rgt = %3 and r.pega_tcr = 1 "
                       "and (a.pend_coa > 0 or r.pend_tcr_arti = 0)")
            .arg(Lite_rgt(ctx.typeKey), Lite_txt(ctx.branch), Lite_rgt(ctx.entityKey))
        + pointRule(ctx) + AuthRule
        + QStringLiteral(" and v.anul is null and t.arti_art in (%1) "
                         "order by v.fech_com desc, v.tcom_tcm, v.punt_com, v.nume_com, v.obse_cod")
              .arg(codes.join(QLatin1Char(',')));
    QList<RelatedStock> rows;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        RelatedStock s;
        s.key = key(rs, "comp_rgx");
        s.code = txt(rs, "comp_com");
        s.type = txt(rs, "tcom_tcm");
        s.point = txt(rs, "punt_com");
        s.number = txt(rs, "nume_com");
        s.entity = byEntityKey(txt(rs, "clav_atc")).isEmpty() ? QString() : txt(rs, "enti_ent");
        s.note = txt(rs, "obse_cod");
        s.arti = txt(rs, "arti_art");
        s.item = key(rs, "item_coa");
        s.price = txt(rs, "prec_coa");
        s.date = txt(rs, "fech_coa");
        s.stockSign = key(rs, "exis_tcx");
        s.primaryState = txt(rs, "eexi_rgt_prin");
        s.secondaryState = txt(rs, "eexi_rgt_secu");
        s.restriction = txt(rs, "rest_tcr");
        rows << s;
    }
    return rows;
}

QStringList Rela_line(const QString& type, const QString& point, const QString& number, const QString& entity,
                      const QString& clas, const Decimal& base, const Decimal& determined, const QString& note,
                      const QString& code, int key, const QString& amountMask)
{
    // The list shows a zero amount as the mask writes zero, not as an empty cell.
    return {type, point, number,  entity, clas, formatNumber(base, amountMask), formatNumber(determined, amountMask),
            note, code,  num(key)};
}

QString Rela_bus_tcom(const LineContext& ctx)
{
    return QStringLiteral("select t.tcom_tcm, t.nomb_tcm from [TIPOCOMP_RELA] r "
                          "inner join [TIPOCOMP_PRIN] t on t.tcom_rgt = r.tcom_rgt_rela "
                          "where r.tcom_rgt = %1 order by t.nomb_tcm")
        .arg(Lite_rgt(ctx.typeKey));
}

QString Rela_bus_comp(const LineContext& ctx, const QString& type, const QString& point, bool withholding)
{
    QString sql =
        QStringLiteral("select distinct v.nume_com, v.fech_com, v.nomb_ent, v.tota_coi from [COMPROBA_VIEW] v "
                       "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = v.tcom_rgt ");
    if (!withholding)
        sql += QStringLiteral("inner join [COMPARTI_PRIN] a on a.comp_rgt = v.comp_rgx ");
    sql += QStringLiteral("where r.tcom_rgt = %1 and v.sucu_com = %2 and v.tcom_tcm = %3")
               .arg(Lite_rgt(ctx.typeKey), Lite_txt(ctx.branch), Lite_txt(type));
    if (!point.trimmed().isEmpty())
        sql += QStringLiteral(" and v.punt_com = %1").arg(Lite_txt(point));
    sql += QStringLiteral(" and v.enti_rgt = %1").arg(Lite_rgt(ctx.entityKey));
    if (!withholding)
        sql += QStringLiteral(" and (a.pend_coa > 0 or r.pend_tcr_arti = 0)");
    sql += pointRule(ctx) + AuthRule;
    if (!withholding)
        sql += StateRule;
    return sql + QStringLiteral(" and v.anul is null order by v.fech_com desc, v.nume_com desc");
}

std::optional<RelatedType> Rela_tipo(const LineContext& ctx, const QString& typed)
{
    const Recordset rs = Abre_rst(QStringLiteral("select t.emis_tcm, t.tcom_tcm from [TIPOCOMP_RELA] r "
                                                 "inner join [TIPOCOMP_PRIN] t on t.tcom_rgt = r.tcom_rgt_rela "
                                                 "where r.tcom_rgt = %1 and t.tcom_tcm = %2")
                                      .arg(Lite_rgt(ctx.typeKey), Lite_txt(typed)));
    if (rs.eof())
        return std::nullopt;
    return RelatedType{txt(rs, "tcom_tcm"), key(rs, "emis_tcm") != 0};
}

QString Rela_code(const QString& type, const QString& number, const QString& point, const QString& entity)
{
    const QString keyParts =
        Rspt_sql(QStringLiteral("select a.clav_atc from [TIPOCOMP_PRIN] t inner join [AREATCOM_PRIN] a "
                                "on a.atcm_atc = t.atcm_tcm where t.tcom_tcm = %1")
                     .arg(Lite_txt(type)));
    return type + Nume_fmt(number) + point + (byEntityKey(keyParts).isEmpty() ? QString() : entity);
}

std::optional<RelatedFound> Rela_nume(const LineContext& ctx, const QString& code, bool withholding)
{
    QString sql = QStringLiteral("select v.comp_rgx, v.comp_com, v.nume_com, v.tent_ent, v.enti_ent, v.nomb_ent, "
                                 "v.clav_atc from [COMPROBA_VIEW] v "
                                 "inner join [TIPOCOMP_RELA] r on r.tcom_rgt_rela = v.tcom_rgt ");
    if (!withholding)
        sql += QStringLiteral("left outer join [COMPARTI_PRIN] a on a.comp_rgt = v.comp_rgx ");
    sql += QStringLiteral("where r.tcom_rgt = %1 and v.sucu_com = %2 and v.comp_com = %3")
               .arg(Lite_rgt(ctx.typeKey), Lite_txt(ctx.branch), Lite_txt(code));
    if (!withholding)
        sql += QStringLiteral(" and (r.enti_tcr = 0 or v.enti_rgt = %1) "
                              "and (a.pend_coa > 0 or r.pend_tcr_arti >= 0)")
                   .arg(Lite_rgt(ctx.entityKey))
               + StateRule;
    sql += pointRule(ctx) + AuthRule + QStringLiteral(" and v.anul is null");
    const Recordset rs = Abre_rst(sql);
    if (rs.eof())
        return std::nullopt;
    return RelatedFound{key(rs, "comp_rgx"),
                        txt(rs, "comp_com"),
                        txt(rs, "nume_com"),
                        txt(rs, "tent_ent"),
                        txt(rs, "enti_ent"),
                        txt(rs, "nomb_ent"),
                        !byEntityKey(txt(rs, "clav_atc")).isEmpty()};
}

Decimal Rela_subt(const LineContext& ctx, const QString& code)
{
    return Valr_mon(Rspt_sql(QStringLiteral("select v.subt_coi from [COMPROBA_VIEW] v "
                                            "inner join [TIPOCOMP_RELA] r on r.tcom_rgt = %1 "
                                            "and r.tcom_rgt_rela = v.tcom_rgt "
                                            "where v.sucu_com = %2 and v.comp_com = %3")
                                 .arg(Lite_rgt(ctx.typeKey), Lite_txt(ctx.branch), Lite_txt(code))
                             + pointRule(ctx) + AuthRule + QStringLiteral(" and v.anul is null")));
}

std::optional<QString> Rela_dete(const QString& letter, const Decimal& base, const QString& amountMask)
{
    if (letter == QLatin1String("G"))
        return std::nullopt;
    if (letter != QLatin1String("B") || base <= Decimal(400))
        return QString();
    // 1.75 % of the base, to the cent, halves to the even cent.
    const Decimal exact = base * Decimal::fromUnits(175, 4);
    Decimal cents = exact.truncated(2);
    const Decimal rest = (exact - cents).abs();
    const Decimal half = Decimal::fromUnits(5, 3);
    const Decimal step = Decimal::fromUnits(exact.isNegative() ? -1 : 1, 2);
    const bool odd = (cents * Decimal(100)).toLongLong() % 2 != 0;
    if (rest > half || (rest == half && odd))
        cents += step;
    return Apli_mon(cents, amountMask);
}

// ---- vouchers ----

QString Vouc_tipo(const QString& typed)
{
    return Rspt_sql(QStringLiteral("select tvou_tvo from [TIPOVOUC_PRIN] where tvou_tvo = %1").arg(Lite_txt(typed)))
        .trimmed();
}

std::optional<QStringList> Vouc_nume(const QString& type, const QString& number)
{
    QString sql = QStringLiteral("select v.tvou_tvo, v.nume_vou, v.obse_vou, v.vouc_vou, v.vouc_rgx, v.punt_vou, "
                                 "v.fech_vou_libe from [VOUCHERS_VIEW] v "
                                 "inner join [VOUCHERS_ARTI] a on a.vouc_rgt = v.vouc_rgx where ");
    if (!type.trimmed().isEmpty())
        sql += QStringLiteral("v.tvou_tvo = %1 and ").arg(Lite_txt(type));
    sql += QStringLiteral("v.nume_vou = %1 and a.pend_voa > 0 and v.fech_vou_venc >= now() - interval '15 days' "
                          "and v.anul is null order by v.vouc_rgx limit 1")
               .arg(Lite_txt(Nume_fmt(number)));
    const Recordset rs = Abre_rst(sql);
    if (rs.eof())
        return std::nullopt;
    const bool released = !rs.isNull(rs.fieldIndex(QStringLiteral("fech_vou_libe")));
    const int points = released ? 0 : -key(rs, "punt_vou");
    return QStringList{txt(rs, "tvou_tvo").trimmed(), txt(rs, "nume_vou"),      txt(rs, "obse_vou"),
                       txt(rs, "vouc_vou"),           num(key(rs, "vouc_rgx")), num(points)};
}

QString Vouc_bus_sql()
{
    return QStringLiteral("select tvou_tvo, nomb_tvo, obse_tvo from [TIPOVOUC_PRIN] where nomb_tvo like #tecl# "
                          "and anul is null order by nomb_tvo limit 1000");
}

QList<VoucherArticle> Vouc_arts(const QList<int>& keys)
{
    const QString sql =
        QStringLiteral("select case when a.item_voa = 1 then a.pend_voa else -a.pend_voa end as cant, a.prec_voa, "
                       "v.vouc_vou, a.item_voa, t.tart_tar, t.arti_art, t.arti_rgx, t.nomb_art "
                       "from [VOUCHERS_ARTI] a inner join [VOUCHERS_PRIN] v on v.vouc_rgt = a.vouc_rgt "
                       "inner join [ARTICULO_VIEW] t on t.arti_rgx = a.arti_rgt "
                       "where v.vouc_rgt in %1 and a.pend_voa <> 0 order by v.vouc_vou, a.item_voa")
            .arg(Lista_rgt(keys));
    QList<VoucherArticle> lines;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        lines << VoucherArticle{txt(rs, "tart_tar"), txt(rs, "arti_art"), txt(rs, "nomb_art"), txt(rs, "vouc_vou"),
                                key(rs, "arti_rgx"), key(rs, "item_voa"), dec(rs, "cant"),     dec(rs, "prec_voa")};
    return lines;
}

} // namespace velmor
