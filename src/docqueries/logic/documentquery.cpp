#include "docqueries/logic/documentquery.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QDateTime>

namespace velmor::ccom {

namespace {

const QString AmountMask = QStringLiteral("###,###,##0.00");
const QString Annulled = QStringLiteral("A N U L A D O");

bool within(const QString& area, const char* list)
{
    return !area.isEmpty() && QString::fromLatin1(list).contains(area);
}

QString pickedTypes(const char* codes) { return QStringLiteral("(%1)##nomb_ten##").arg(QLatin1String(codes)); }

// The date of a row, as the list shows it.
QString dateText(const QVariant& v)
{
    const std::optional<DateReading> d = readDate(v);
    return d ? d->date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString text(const Recordset& rs, const char* column) { return rs.text(QLatin1String(column)).trimmed(); }

// "Número": the point, "-" and the number; the number alone without a point.
QString numberText(const Recordset& rs, const char* point, const char* number)
{
    const QString p = text(rs, point);
    const QString n = text(rs, number);
    return p.isEmpty() ? n : p + QLatin1Char('-') + n;
}

QString period(const QDate& day, const QString& time)
{
    return Lite_fpr(QVariant(day.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + time.trimmed()));
}

// The conditions every view shares, from "where" on; the articles view adds its own two.
QString whereClause(View view, const QueryFilter& f)
{
    QString w = QStringLiteral(" where ");
    // A user who may not use every branch sees only those offered to him, none when none is.
    if (const QString branch = Sucu_whr(f.branch, QStringLiteral("[COMPROBA_PRIN].sucu_com")); !branch.isEmpty())
        w += branch + QStringLiteral(" and ");
    if (!f.point.isEmpty())
        w += QStringLiteral("[COMPROBA_PRIN].punt_com=") + Lite_txt(f.point) + QStringLiteral(" and ");
    w += QStringLiteral("[COMPROBA_PRIN].tcom_com") + Filt_sel(f.types);
    w += QStringLiteral(" and [TIPOCOMP_PRIN].atcm_tcm=") + Lite_txt(f.area);
    w += QStringLiteral(" and ->Enti_vus(ENTIDADE_VIEW.enti_rgx, ") + Lite_rgt(f.userKey)
         + QStringLiteral(")=ENTIDADE_VIEW.enti_rgx");
    w += QStringLiteral(" and ENTIDADE_VIEW.tent_ent") + Filt_sel(f.entityTypes);
    w += QStringLiteral(" and ENTIDADE_VIEW.tent_ent||ENTIDADE_VIEW.enti_ent") + Filt_sel(f.entities);
    if (view == View::Articles)
        w += QStringLiteral(" and COMPARTI_VIEW.tart_tar") + Filt_sel(f.articleTypes);
    w += QStringLiteral(" and [COMPROBA_PRIN].fech_com between ") + period(f.from, f.timeFrom) + QStringLiteral(" and ")
         + period(f.to, f.timeTo);
    if (!f.state.isEmpty())
        w += QStringLiteral(" and [COMPROBA_PRIN].ecmp_rgt=") + Lite_rgt(f.state);
    if (!f.markets.contains(QLatin1String("(0)")))
        w += QStringLiteral(" and [COMPROBA_PRIN].merc_rgt") + Filt_sel(f.markets);
    if (view == View::Articles && f.pending)
        w += QStringLiteral(" and COMPARTI_VIEW.pend_coa>0");
    return w;
}

const QString HeaderColumns = QStringLiteral(
    "[COMPROBA_PRIN].comp_rgt, [COMPROBA_PRIN].fech_com as Fecha, [TIPOCOMP_PRIN].tcom_tcm, "
    "[COMPROBA_PRIN].punt_com, [COMPROBA_PRIN].nume_com, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent, "
    "[COMPROBA_PRIN].anul");

QString documentsSql(const QueryFilter& f)
{
    const QString amount = f.signedAmounts
                               ? QStringLiteral("[COMPROBA_IMPO].tota_coi*(case when [TIPOCOMP_PRIN].ccte_tcm<>0 then "
                                                "[TIPOCOMP_PRIN].ccte_tcm else 1 end)")
                               : QStringLiteral("[COMPROBA_IMPO].tota_coi");
    const QString joins =
        QStringLiteral(" from [COMPROBA_PRIN] left outer join [COMPROBA_DETA] on "
                       "[COMPROBA_DETA].comp_rgt=[COMPROBA_PRIN].comp_rgt left outer join [COMPROBA_IMPO] on "
                       "[COMPROBA_IMPO].comp_rgt=[COMPROBA_PRIN].comp_rgt inner join [TIPOCOMP_PRIN] on "
                       "[TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt left outer join ENTIDADE_VIEW on "
                       "ENTIDADE_VIEW.enti_rgx=[COMPROBA_PRIN].enti_rgt");
    const QString where = whereClause(View::Documents, f);
    // An annulled document has no amount: it is listed but neither counted nor summed.
    return QStringLiteral("select 0 as orden, [COMPROBA_PRIN].comp_rgt, [COMPROBA_PRIN].fech_com as Fecha, "
                          "[COMPROBA_PRIN].ecmp_rgt, [COMPROBA_DETA].auto_cod_fech, [TIPOCOMP_PRIN].tcom_tcm, "
                          "[COMPROBA_PRIN].punt_com, [COMPROBA_PRIN].nume_com, ENTIDADE_VIEW.enti_ent, "
                          "ENTIDADE_VIEW.nomb_ent, [COMPROBA_PRIN].anul, ")
           + amount + QStringLiteral(" as impo_coi, [COMPROBA_PRIN].loca_com, [COMPROBA_DETA].obse_cod") + joins + where
           + QStringLiteral(" union all select 1 as orden, 0 as comp_rgt, localtimestamp as Fecha, Null as ecmp_rgt, "
                            "Null as auto_cod_fech, '' as tcom_tcm, '' as punt_com, "
                            "cast(count([COMPROBA_PRIN].comp_rgt) as varchar(8)) as nume_com, '' as enti_ent, "
                            "'' as nomb_ent, Null as anul, sum(")
           + amount + QStringLiteral(") as impo_coi, '' as loca_com, '' as obse_cod") + joins + where
           + QStringLiteral(
               " and [COMPROBA_PRIN].anul is Null order by orden, Fecha desc, punt_com desc, nume_com desc");
}

QString articlesSql(const QueryFilter& f)
{
    return QStringLiteral("select ") + HeaderColumns
           + QStringLiteral(", COMPARTI_VIEW.arti_art, COMPARTI_VIEW.tart_tar, COMPARTI_VIEW.nomb_art, "
                            "COMPARTI_VIEW.cant_coa, COMPARTI_VIEW.prec_coa, COMPARTI_VIEW.pend_coa, "
                            "COMPROBA_RELA.comp_com as comp_com_rela from [COMPROBA_PRIN] inner join COMPARTI_VIEW on "
                            "COMPARTI_VIEW.comp_rgx=[COMPROBA_PRIN].comp_rgt left outer join [COMPRELA_ARTI] on "
                            "[COMPRELA_ARTI].comp_rgt=COMPARTI_VIEW.comp_rgx and "
                            "[COMPRELA_ARTI].item_col=COMPARTI_VIEW.item_coa left outer join [COMPROBA_PRIN] as "
                            "COMPROBA_RELA on COMPROBA_RELA.comp_rgt=[COMPRELA_ARTI].comp_rgt_rela inner join "
                            "[TIPOCOMP_PRIN] on [TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt left outer join "
                            "ENTIDADE_VIEW on ENTIDADE_VIEW.enti_rgx=[COMPROBA_PRIN].enti_rgt")
           + whereClause(View::Articles, f)
           + QStringLiteral(" order by [COMPROBA_PRIN].fech_com desc, [COMPROBA_PRIN].nume_com desc, "
                            "[COMPROBA_PRIN].comp_rgt, COMPARTI_VIEW.item_coa");
}

QString valuesSql(const QueryFilter& f)
{
    return QStringLiteral("select ") + HeaderColumns
           + QStringLiteral(", [COMPVALO_PRIN].*, VALORES_VIEW.tval_tvl, VALORES_VIEW.nume_val, VALORES_VIEW.valo_rgx, "
                            "VALORES_VIEW.mone_vad, VALORES_VIEW.impo_vad, VALORES_VIEW.fech_vad, "
                            "VALORES_VIEW.clea_vad, VALORES_VIEW.obse_vad, VALORES_VIEW.enti_ent as enti_val, "
                            "VALORES_VIEW.nomb_ent as nomb_val from [COMPROBA_PRIN] inner join [COMPVALO_PRIN] on "
                            "[COMPVALO_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt inner join [TIPOCOMP_PRIN] on "
                            "[TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt left outer join ENTIDADE_VIEW on "
                            "ENTIDADE_VIEW.enti_rgx=[COMPROBA_PRIN].enti_rgt inner join VALORES_VIEW on "
                            "VALORES_VIEW.valo_rgx=[COMPVALO_PRIN].valo_rgt")
           + whereClause(View::Values, f)
           + QStringLiteral(" order by [COMPROBA_PRIN].fech_com desc, [COMPROBA_PRIN].punt_com desc, "
                            "[COMPROBA_PRIN].nume_com desc, [COMPVALO_PRIN].item_cov");
}

QString applicationsSql(const QueryFilter& f)
{
    return QStringLiteral("select ") + HeaderColumns
           + QStringLiteral(", [COMPRELA_VENC].impo_cow, [COMPRELA_VENC].item_cow_rela, [COMPVENC_PRIN].fech_coc_venc, "
                            "COMPROBA_RELA.tcom_com as tcom_rel, COMPROBA_RELA.punt_com as punt_rel, "
                            "COMPROBA_RELA.nume_com as nume_rel, TIPOCOMP_TEMP.ccte_tcm as ccte_rel from "
                            "[COMPROBA_PRIN] inner join [COMPRELA_VENC] on "
                            "[COMPRELA_VENC].comp_rgt=[COMPROBA_PRIN].comp_rgt inner join [COMPVENC_PRIN] on "
                            "[COMPVENC_PRIN].comp_rgt=[COMPRELA_VENC].comp_rgt_rela and "
                            "[COMPVENC_PRIN].item_coc=[COMPRELA_VENC].item_cow_rela inner join [TIPOCOMP_PRIN] on "
                            "[TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt left outer join ENTIDADE_VIEW on "
                            "ENTIDADE_VIEW.enti_rgx=[COMPROBA_PRIN].enti_rgt inner join [COMPROBA_PRIN] as "
                            "COMPROBA_RELA on COMPROBA_RELA.comp_rgt=[COMPVENC_PRIN].comp_rgt inner join "
                            "[TIPOCOMP_PRIN] as TIPOCOMP_TEMP on TIPOCOMP_TEMP.tcom_rgt=COMPROBA_RELA.tcom_rgt")
           + whereClause(View::Applications, f)
           + QStringLiteral(" order by [COMPROBA_PRIN].fech_com desc, [COMPROBA_PRIN].punt_com desc, "
                            "[COMPROBA_PRIN].nume_com desc, [COMPRELA_VENC].item_cow");
}

QStringList headerCells(const Recordset& rs)
{
    return {dateText(rs.field(QStringLiteral("Fecha"))), text(rs, "tcom_tcm"), numberText(rs, "punt_com", "nume_com"),
            text(rs, "enti_ent"), rs.isNull(rs.fieldIndex(QStringLiteral("anul"))) ? text(rs, "nomb_ent") : Annulled};
}

QString masked(const Recordset& rs, const char* column, const QString& mask)
{
    return Form_num(rs.field(QLatin1String(column)), mask);
}

// The cells from 6 on of a grouped view's row.
QStringList detailCells(View view, const Recordset& rs, const QueryFilter& f)
{
    switch (view) {
    case View::Articles:
        return {text(rs, "tart_tar") == QLatin1String("ESC") ? QString() : text(rs, "arti_art"),
                text(rs, "nomb_art"),
                masked(rs, "cant_coa", f.quantityMask),
                masked(rs, "pend_coa", f.quantityMask),
                masked(rs, "prec_coa", f.priceMask),
                text(rs, "comp_com_rela")};
    case View::Values:
        return {text(rs, "movi_cov"),
                text(rs, "tval_tvl"),
                text(rs, "enti_val"),
                text(rs, "nomb_val"),
                text(rs, "nume_val"),
                text(rs, "mone_vad"),
                masked(rs, "impo_vad", AmountMask),
                dateText(rs.field(QStringLiteral("fech_vad"))),
                masked(rs, "clea_vad", QStringLiteral("###")),
                text(rs, "obse_vad"),
                text(rs, "valo_rgx")};
    case View::Applications: {
        const int sign = rs.field(QStringLiteral("ccte_rel")).toInt();
        const QString applied = masked(rs, "impo_cow", AmountMask);
        return {text(rs, "tcom_rel"),
                text(rs, "punt_rel"),
                text(rs, "nume_rel"),
                text(rs, "item_cow_rela"),
                dateText(rs.field(QStringLiteral("fech_coc_venc"))),
                sign == 1 ? applied : QString(),
                sign == -1 ? applied : QString(),
                QString()};
    }
    default:
        return {};
    }
}

} // namespace

AreaSetup Area_cfg(const QString& area, const QString& defaultEntityType)
{
    AreaSetup s;
    const QString clients = pickedTypes("'','CLI','CLA','REM'");
    const QString suppliers = pickedTypes("'','PRO','PRA','DES'");
    if (within(area, "COV,")) {
        s.second = Valores;
        s.entityTypes = clients;
    } else if (within(area, "APV,")) {
        s.second = Comprobantes;
        s.entityTypes = clients;
    } else if (within(area, "PAC,")) {
        s.second = Valores;
        s.entityTypes = suppliers;
    } else if (within(area, "APC,")) {
        s.second = Comprobantes;
        s.entityTypes = suppliers;
    } else if (area.endsWith(QLatin1Char('B'))) {
        s.second = Valores;
        s.entityTypes = pickedTypes("'','CUE'");
    } else if (area.endsWith(QLatin1Char('V'))) {
        s.entityTypes = clients;
    } else if (within(area, "RQC,")) {
        const QString own = defaultEntityType.trimmed();
        s.entityTypes = own.isEmpty() ? QStringLiteral("('')##nomb_ten##")
                                      : QStringLiteral("('',") + Lite_txt(own) + QStringLiteral(")##nomb_ten##");
    } else if (area.endsWith(QLatin1Char('C'))) {
        s.entityTypes = suppliers;
    } else if (area.endsWith(QLatin1Char('X'))) {
        s.entityTypes = pickedTypes("'','SEC'");
    }
    return s;
}

bool Ccte_area(const QString& area)
{
    return Rspt_sql(QStringLiteral("select abs(ccte_tcm) from [TIPOCOMP_PRIN] where atcm_tcm=") + Lite_txt(area)
                    + QStringLiteral(" and ccte_tcm<>0 limit 1"))
               .toInt()
           != 0;
}

View viewOf(bool documents, bool second, const QString& secondCaption)
{
    if (documents)
        return View::Documents;
    if (!second)
        return View::None;
    if (secondCaption == Articulos)
        return View::Articles;
    if (secondCaption == Valores)
        return View::Values;
    if (secondCaption == Comprobantes)
        return View::Applications;
    return View::None;
}

QString Cols_spec(View view)
{
    const QString head = QStringLiteral(
        "|<Fecha           |<Tipo   |<Número               |<Entid.|<Razón Social                        |");
    switch (view) {
    case View::Documents:
        return head
               + QStringLiteral(">Importe         |<Observaciones                                   |<Localizador|A.  "
                                "|E.  ");
    case View::Articles:
        return head
               + QStringLiteral("<Código           |<Descripción                             |>Cantidad   |>Pendiente "
                                "|>Precio Un.|<Compr. Relac.");
    case View::Values:
        return head
               + QStringLiteral("<Mv  |<TpVl |<Banco|<Entidad Rel.   |>Número Val.|<M.  |>Importe      |<Fecha Val."
                                "|>Clea.|<Observaciones         |<Nº Interno");
    case View::Applications:
        return head
               + QStringLiteral("<TCR     |<Emis.|<Núm. CR.  |>Cta. |<Fch. Venc.|>Debe               |>Haber     "
                                "        |<Observaciones                         ");
    case View::None:
        break;
    }
    return head
           + QStringLiteral(">Importe         |<Observaciones                                   |<Localizador|      "
                            "|      ");
}

QString Cons_sql(View view, const QueryFilter& f)
{
    QString sql;
    switch (view) {
    case View::Documents:
        sql = documentsSql(f);
        break;
    case View::Articles:
        sql = articlesSql(f);
        break;
    case View::Values:
        sql = valuesSql(f);
        break;
    case View::Applications:
        sql = applicationsSql(f);
        break;
    case View::None:
        return QString();
    }
    // A start time makes the period, the date shown and the order those of the moment of saving.
    if (!f.timeFrom.trimmed().isEmpty())
        sql.replace(QLatin1String("fech_com"), QLatin1String("alta"));
    return sql;
}

QList<QueryLine> Cons_cmp(View view, const QueryFilter& f)
{
    QList<QueryLine> lines;
    const QString sql = Cons_sql(view, f);
    if (sql.isEmpty())
        return lines;
    Recordset rs = Abre_rst(sql, true);
    if (view == View::Documents) {
        for (; !rs.eof(); rs.moveNext()) {
            QueryLine l;
            l.key = text(rs, "comp_rgt");
            l.cells = headerCells(rs);
            if (l.key == QLatin1String("0"))
                l.cells[0].clear();
            l.cells << masked(rs, "impo_coi", AmountMask) << text(rs, "obse_cod") << text(rs, "loca_com")
                    << text(rs, "auto_cod_fech") << text(rs, "ecmp_rgt");
            l.authorised = !l.cells[8].isEmpty();
            l.stated = !l.cells[9].isEmpty();
            lines << l;
        }
        return lines;
    }
    QString current = QStringLiteral("0");
    bool blue = false;
    for (; !rs.eof(); rs.moveNext()) {
        QueryLine l;
        l.key = text(rs, "comp_rgt");
        if (l.key != current) {
            current = l.key;
            blue = !blue;
            l.cells = headerCells(rs);
        } else if (view == View::Articles && f.repeatHeader) {
            l.cells = headerCells(rs);
        } else {
            l.cells = QStringList(5);
        }
        l.cells << detailCells(view, rs, f);
        l.blue = blue;
        lines << l;
    }
    return lines;
}

} // namespace velmor::ccom
