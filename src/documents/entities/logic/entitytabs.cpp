/*
 * Builds the SQL text, column specs and number text for the history lists of one entity, and runs
 * nothing itself. Hist_sql and Hist_cols branch on the same tab keys, so a new tab needs a branch
 * in both. The list statements share one leading column set and one filter, which keeps the rights
 * condition on each of them.
 */
#include "documents/entities/logic/entitytabs.h"

#include "core/literals.h"

namespace velmor::documents {

namespace {

// Every query lists what the user may see of the entity of the type and code in the boxes.
QString historyFilter(int user, const QString& type, const QString& code)
{
    // The three values go in through one arg call, so a "%1" inside a typed code is not taken for
    // a placeholder. The closing blank is needed because an "order by" is appended directly.
    return QStringLiteral("where ->Enti_vus(COMPROBA_VIEW.enti_rgt,%1)=COMPROBA_VIEW.enti_rgt "
                          "and COMPROBA_VIEW.tent_ten=%2 and COMPROBA_VIEW.enti_ent=%3 ")
        .arg(Lite_rgt(user), Lite_txt(type), Lite_txt(code));
}

// Ends in a comma and a blank: each list must continue with at least one column of its own.
const QString DocumentColumns = QStringLiteral("select COMPROBA_VIEW.comp_rgx, COMPROBA_VIEW.fech_com, "
                                               "COMPROBA_VIEW.tcom_tcm, COMPROBA_VIEW.punt_com, "
                                               "COMPROBA_VIEW.nume_com, ");
const QString NewestFirst =
    QStringLiteral("order by COMPROBA_VIEW.fech_com desc, COMPROBA_VIEW.punt_com desc, COMPROBA_VIEW.nume_com desc");

} // namespace

QString Hist_sql(const QString& tab, int user, const QString& type, const QString& code)
{
    // The filter names only COMPROBA_VIEW columns, so it fits the joined lists as well as the
    // plain one.
    const QString filter = historyFilter(user, type, code);
    if (tab == QLatin1String("C"))
        return DocumentColumns + QStringLiteral("COMPROBA_VIEW.tota_coi, COMPROBA_VIEW.obse_cod from COMPROBA_VIEW ")
               + filter + NewestFirst;
    // Ordering by the document's key after the date keeps its lines together in item order. Point
    // and number could be equal in two documents of different types, whose lines would then mix.
    if (tab == QLatin1String("A"))
        return DocumentColumns
               + QStringLiteral(
                   "COMPARTI_VIEW.arti_art, COMPARTI_VIEW.tart_tar, COMPARTI_VIEW.nomb_art, "
                   "COMPARTI_VIEW.cant_coa, COMPARTI_VIEW.prec_coa, COMPARTI_VIEW.pend_coa from COMPROBA_VIEW "
                   "inner join COMPARTI_VIEW on COMPARTI_VIEW.comp_rgx=COMPROBA_VIEW.comp_rgx ")
               + filter
               + QStringLiteral(
                   "order by COMPROBA_VIEW.fech_com desc, COMPROBA_VIEW.comp_rgx desc, COMPARTI_VIEW.item_coa");
    // COMPVALO_PRIN ties documents to values. With inner joins a document without values gives no
    // row, and a value tied to two listed documents appears under each.
    if (tab == QLatin1String("V"))
        return DocumentColumns
               + QStringLiteral("[COMPVALO_PRIN].movi_cov, VALORES_VIEW.tval_tvl, VALORES_VIEW.nume_val, "
                                "VALORES_VIEW.mone_vad, VALORES_VIEW.impo_vad, VALORES_VIEW.fech_vad, "
                                "VALORES_VIEW.obse_vad, VALORES_VIEW.nomb_ent as nomb_val from (COMPROBA_VIEW "
                                "inner join [COMPVALO_PRIN] on [COMPVALO_PRIN].comp_rgt=COMPROBA_VIEW.comp_rgx) "
                                "inner join VALORES_VIEW on VALORES_VIEW.valo_rgx=[COMPVALO_PRIN].valo_rgt ")
               + filter + NewestFirst;
    return {};
}

QString Hist_cols(const QString& tab)
{
    // Captions are parted by "|", with "<" before texts and dates and ">" before figures. Point
    // and number are two columns in the statement but have one caption here, so the spec is not a
    // one-to-one image of the select.
    if (tab == QLatin1String("C"))
        return QStringLiteral("|<Fecha           |<Tipo   |<Número               |>Importe         "
                              "|<Observaciones                                   |      |      ");
    if (tab == QLatin1String("A"))
        return QStringLiteral("|<Fecha           |<Tipo   |<Número               |<Código           "
                              "|<Descripción                                                    "
                              "|>Cantidad   |>Pendiente |>Precio Un.");
    if (tab == QLatin1String("V"))
        return QStringLiteral("|<Fecha           |<Tipo   |<Número               |<Mv  |<TpVl |<Entidad Rel.   "
                              "|>Número Val.|<M.  |>Importe      |<Fecha Val.|<Observaciones           ");
    return {};
}

QString Hist_num(const QString& point, const QString& number)
{
    // A point of blanks counts as none: "0001 " and "1234" give "0001-1234", while "  " and "1234"
    // give "1234".
    const QString p = point.trimmed();
    return p.isEmpty() ? number.trimmed() : p + QLatin1Char('-') + number.trimmed();
}

} // namespace velmor::documents
