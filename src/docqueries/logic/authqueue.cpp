#include "docqueries/logic/authqueue.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "docqueries/logic/documentquery.h"

namespace velmor::caut {

namespace {

const QString Annulled = QStringLiteral("A N U L A D O");

QString text(const Recordset& rs, const char* column) { return rs.text(QLatin1String(column)).trimmed(); }

QString dateText(const QVariant& v)
{
    const std::optional<DateReading> d = readDate(v);
    return d ? d->date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString masked(const Recordset& rs, const char* column, const QString& mask)
{
    return Form_num(rs.field(QLatin1String(column)), mask);
}

QString conditions(const QueueFilter& f, const QString& lineOrder = QString())
{
    QString w = QStringLiteral(" where COMPROBA_VIEW.atcm_atc=") + Lite_txt(f.area)
                + QStringLiteral(" and [COMPROBA_AUTO].usua_rgt=") + Lite_rgt(f.userKey);
    if (f.granted)
        w += QStringLiteral(" and [COMPROBA_AUTO].fech_cou between ") + Lite_fch(f.from) + QStringLiteral(" and ")
             + Lite_fpr(QVariant(f.to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59")));
    else
        w += QStringLiteral(" and [COMPROBA_AUTO].fech_cou is Null");
    return w + QStringLiteral(" order by COMPROBA_VIEW.fech_com, COMPROBA_VIEW.nume_com") + lineOrder;
}

const QString AuthJoin =
    QStringLiteral(" inner join [COMPROBA_AUTO] on [COMPROBA_AUTO].comp_rgt=COMPROBA_VIEW.comp_rgx");
const QString Header = QStringLiteral("COMPROBA_VIEW.comp_rgx, COMPROBA_VIEW.tcom_tcm, COMPROBA_VIEW.nume_com, "
                                      "COMPROBA_VIEW.enti_ent, COMPROBA_VIEW.nomb_ent, COMPROBA_VIEW.anul");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

QString Area_sql(const QString& userKey)
{
    return QStringLiteral("select distinct [AREATCOM_PRIN].atcm_atc, [AREATCOM_PRIN].nomb_atc from [AREATCOM_PRIN] "
                          "inner join [TIPOCOMP_PRIN] on [TIPOCOMP_PRIN].atcm_tcm=[AREATCOM_PRIN].atcm_atc inner join "
                          "[TIPOCOMP_AUTO] on [TIPOCOMP_AUTO].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt inner join "
                          "[USUARIOS_PRIN] on [USUARIOS_PRIN].usua_rgt=[TIPOCOMP_AUTO].usua_rgt where "
                          "[USUARIOS_PRIN].usua_rgt=")
           + Lite_rgt(userKey) + QStringLiteral(" and [AREATCOM_PRIN].anul is Null order by [AREATCOM_PRIN].nomb_atc");
}

View viewOf(bool documents, bool second, const QString& secondCaption)
{
    if (documents)
        return View::Documents;
    if (second && secondCaption == ccom::Articulos)
        return View::Articles;
    if (second && secondCaption == ccom::Valores)
        return View::Values;
    return View::None;
}

QString Cols_spec(View view)
{
    const QString head = QStringLiteral("|<Fecha") + blanks(11) + QStringLiteral("|<Tipo") + blanks(3)
                         + QStringLiteral("|<Número") + blanks(6);
    switch (view) {
    case View::Documents:
        return head + QStringLiteral("|<Entid.") + blanks(1) + QStringLiteral("|<Razón Social") + blanks(26)
               + QStringLiteral("|>Importe") + blanks(7) + QStringLiteral("|<Observaciones") + blanks(52);
    case View::Articles:
        return head + QStringLiteral("|<Entid.|<Razón Social") + blanks(17) + QStringLiteral("|<Código") + blanks(11)
               + QStringLiteral("|<Descripción") + blanks(30) + QStringLiteral("|>Cantidad|>Prec.Unit.");
    case View::Values:
        return head + QStringLiteral("|<Entid.|<Razón Social") + blanks(17)
               + QStringLiteral("|<Mv|<Tipo|<Banco|<Entidad") + blanks(10) + QStringLiteral("|>Número") + blanks(4)
               + QStringLiteral("|<M.|>Importe") + blanks(5) + QStringLiteral("|<Fecha") + blanks(5)
               + QStringLiteral("|>Clea.|<Observaciones") + blanks(10) + QStringLiteral("|>Nº Interno");
    case View::None:
        break;
    }
    return QString();
}

QString Cons_sql(View view, const QueueFilter& f)
{
    switch (view) {
    case View::Documents:
        return QStringLiteral("select ") + Header
               + (f.granted ? QStringLiteral(", [COMPROBA_AUTO].fech_cou as fech_com")
                            : QStringLiteral(", COMPROBA_VIEW.fech_com"))
               + QStringLiteral(", COMPROBA_VIEW.tota_coi, COMPROBA_VIEW.obse_cod from COMPROBA_VIEW") + AuthJoin
               + conditions(f);
    case View::Articles:
        return QStringLiteral("select ") + Header
               + QStringLiteral(", COMPROBA_VIEW.fech_com, [ARTICULO_PRIN].arti_art, [ARTICULO_PRIN].tart_art, "
                                "[ARTICULO_PRIN].nomb_art, [COMPARTI_PRIN].cant_coa, [COMPARTI_PRIN].prec_coa from "
                                "COMPROBA_VIEW inner join [COMPARTI_PRIN] on "
                                "[COMPARTI_PRIN].comp_rgt=COMPROBA_VIEW.comp_rgx")
               + AuthJoin
               + QStringLiteral(" inner join [ARTICULO_PRIN] on [ARTICULO_PRIN].arti_rgt=[COMPARTI_PRIN].arti_rgt")
               + conditions(f, QStringLiteral(", COMPROBA_VIEW.comp_rgx, [COMPARTI_PRIN].item_coa"));
    case View::Values:
        return QStringLiteral("select ") + Header
               + QStringLiteral(", COMPROBA_VIEW.fech_com, [COMPVALO_PRIN].*, VALORES_VIEW.tval_tvl, "
                                "VALORES_VIEW.nume_val, VALORES_VIEW.valo_rgx, VALORES_VIEW.mone_vad, "
                                "VALORES_VIEW.impo_vad, VALORES_VIEW.fech_vad, VALORES_VIEW.clea_vad, "
                                "VALORES_VIEW.obse_vad, VALORES_VIEW.enti_ent as enti_val, VALORES_VIEW.nomb_ent as "
                                "nomb_val from COMPROBA_VIEW inner join [COMPVALO_PRIN] on "
                                "[COMPVALO_PRIN].comp_rgt=COMPROBA_VIEW.comp_rgx")
               + AuthJoin + QStringLiteral(" inner join VALORES_VIEW on VALORES_VIEW.valo_rgx=[COMPVALO_PRIN].valo_rgt")
               + conditions(f, QStringLiteral(", COMPROBA_VIEW.comp_rgx, [COMPVALO_PRIN].item_cov"));
    case View::None:
        break;
    }
    return QString();
}

QList<QueueLine> Cons_aut(View view, const QueueFilter& f)
{
    QList<QueueLine> lines;
    const QString sql = Cons_sql(view, f);
    if (sql.isEmpty())
        return lines;
    for (Recordset rs = Abre_rst(sql, true); !rs.eof(); rs.moveNext()) {
        QueueLine l;
        l.key = text(rs, "comp_rgx");
        l.cells = {dateText(rs.field(QStringLiteral("fech_com"))), text(rs, "tcom_tcm"), text(rs, "nume_com"),
                   text(rs, "enti_ent"),
                   rs.isNull(rs.fieldIndex(QStringLiteral("anul"))) ? text(rs, "nomb_ent") : Annulled};
        if (view == View::Documents)
            l.cells << masked(rs, "tota_coi", f.amountMask) << text(rs, "obse_cod");
        else if (view == View::Articles)
            l.cells << (text(rs, "tart_art") == QLatin1String("ESC") ? QString() : text(rs, "arti_art"))
                    << text(rs, "nomb_art") << masked(rs, "cant_coa", f.quantityMask)
                    << masked(rs, "prec_coa", f.priceMask);
        else
            l.cells << text(rs, "movi_cov") << text(rs, "tval_tvl") << text(rs, "enti_val") << text(rs, "nomb_val")
                    << text(rs, "nume_val") << text(rs, "mone_vad")
                    << masked(rs, "impo_vad", QStringLiteral("###,###,##0.00"))
                    << dateText(rs.field(QStringLiteral("fech_vad"))) << masked(rs, "clea_vad", QStringLiteral("###"))
                    << text(rs, "obse_vad") << text(rs, "valo_rgx");
        lines << l;
    }
    return lines;
}

QStringList Falt_aut(int document, const QString& userKey)
{
    QStringList names;
    const QString sql =
        QStringLiteral("select [USUARIOS_PRIN].nomb_usu from [COMPROBA_PRIN] inner join [COMPROBA_AUTO] on "
                       "[COMPROBA_AUTO].comp_rgt=[COMPROBA_PRIN].comp_rgt inner join [TIPOCOMP_AUTO] on "
                       "[TIPOCOMP_AUTO].usua_rgt=[COMPROBA_AUTO].usua_rgt and "
                       "[TIPOCOMP_AUTO].tcom_rgt=[COMPROBA_PRIN].tcom_rgt inner join [USUARIOS_PRIN] on "
                       "[USUARIOS_PRIN].usua_rgt=[COMPROBA_AUTO].usua_rgt where [COMPROBA_PRIN].comp_rgt=")
        + Lite_rgt(document)
        + QStringLiteral(" and [COMPROBA_AUTO].fech_cou is Null and [TIPOCOMP_AUTO].orde_tca<(select o.orde_tca from "
                         "[TIPOCOMP_AUTO] o where o.tcom_rgt=[COMPROBA_PRIN].tcom_rgt and o.usua_rgt=")
        + Lite_rgt(userKey) + QStringLiteral(" limit 1) order by [TIPOCOMP_AUTO].orde_tca, [USUARIOS_PRIN].nomb_usu");
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        names << rs.text(0).trimmed();
    return names;
}

QString Falt_msg(const QStringList& names)
{
    QString m = QStringLiteral("Faltan las Autorizaciones de ");
    for (const QString& n : names)
        m += n + QStringLiteral(", ");
    return m + QStringLiteral(" !!");
}

std::optional<QueuedDocument> Comp_lee(int document)
{
    const Recordset rs =
        Abre_rst(QStringLiteral("select [COMPROBA_PRIN].*, [TIPOCOMP_PRIN].atcm_tcm, [ENTIDADE_PRIN].tent_ent, "
                                "[ENTIDADE_PRIN].enti_ent from [COMPROBA_PRIN] inner join [TIPOCOMP_PRIN] on "
                                "[TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt left outer join [ENTIDADE_PRIN] on "
                                "[ENTIDADE_PRIN].enti_rgt=[COMPROBA_PRIN].enti_rgt where [COMPROBA_PRIN].comp_rgt=")
                 + Lite_rgt(document));
    if (rs.eof())
        return std::nullopt;
    return QueuedDocument{text(rs, "atcm_tcm"), text(rs, "sucu_com"), text(rs, "tcom_com"), text(rs, "punt_com"),
                          text(rs, "nume_com"), text(rs, "tent_ent"), text(rs, "enti_ent")};
}

} // namespace velmor::caut
