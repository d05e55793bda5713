/*
 * Reads facts about an entity, mostly as plain texts, with one query per call and nothing kept
 * between calls. The functions on the ENTIDADE tables match the key against enti_rgt, while those
 * on ENTIDADE_VIEW match it against enti_rgx, so a caller has to pass the key that suits the
 * function. The wide reads go through one helper that turns the first row into a list addressed by
 * position. The values in hand are looked up by type and code instead, converted in the query and
 * added up row by row.
 */
#include "accounts/logic/entityfacts.h"

#include "accounts/logic/conversion.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

namespace velmor::accounts {

namespace {

// Only the first row is read. With no row the list is empty, otherwise it holds exactly `columns`
// texts, so a caller can tell a missing entity from one with blank fields.
QStringList firstRow(const QString& sql, int columns)
{
    // `columns` must equal the number of fields selected, because the texts are read by index.
    Recordset rs = Abre_rst(sql);
    QStringList values;
    if (!rs.eof())
        for (int c = 0; c < columns; ++c)
            values << rs.text(c);
    return values;
}

} // namespace

// The trim makes a currency stored as blanks come back empty, and lets a padded code compare equal
// to the bare one.
QString Enti_mon(const QString& entity)
{
    return Rspt_sql(QStringLiteral("select [ENTIDADE_DETA].mone_end from [ENTIDADE_DETA] where "
                                   "[ENTIDADE_DETA].enti_rgt=")
                    + Lite_rgt(entity))
        .trimmed();
}

// The key is matched against enti_rgx of the view, not enti_rgt as in Enti_mon, and the text is
// returned untrimmed.
QString Enti_mai(const QString& entity)
{
    return Rspt_sql(QStringLiteral("select ENTIDADE_VIEW.mail_end from ENTIDADE_VIEW where "
                                   "ENTIDADE_VIEW.enti_rgx=")
                    + Lite_rgt(entity));
}

QStringList Enti_hoj(int entity)
{
    // The outer joins keep an entity that has no detail row or no known province; with inner joins
    // it would look as if it did not exist. The 13 at the end counts the selected fields, so a
    // field added here must change both.
    return firstRow(
        QStringLiteral("select [ENTIDADE_PRIN].tent_ent, [ENTIDADE_PRIN].enti_ent, [ENTIDADE_PRIN].nomb_ent, "
                       "[ENTIDADE_DETA].fiva_end, [ENTIDADE_DETA].dire_end, [ENTIDADE_DETA].cpos_end, "
                       "[ENTIDADE_DETA].loca_end, [ENTIDADE_DETA].pcia_end, [PROVINCI_PRIN].nomb_cia, "
                       "[ENTIDADE_DETA].tele_end, [ENTIDADE_DETA].cuit_end, [ENTIDADE_DETA].inbr_end, "
                       "[ENTIDADE_DETA].cont_end from [ENTIDADE_PRIN] left outer join [ENTIDADE_DETA] on "
                       "[ENTIDADE_DETA].enti_rgt=[ENTIDADE_PRIN].enti_rgt left outer join [PROVINCI_PRIN] "
                       "on [PROVINCI_PRIN].pcia_cia=[ENTIDADE_DETA].pcia_end where "
                       "[ENTIDADE_PRIN].enti_rgt=")
            + Lite_rgt(entity),
        13);
}

QStringList Enti_vie(const QString& entity)
{
    // The twelve fields stand in the same positions as the first twelve of Enti_hoj, so the
    // positions must be changed together.
    return firstRow(QStringLiteral("select ENTIDADE_VIEW.tent_ten, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent, "
                                   "ENTIDADE_VIEW.fiva_end, ENTIDADE_VIEW.dire_end, ENTIDADE_VIEW.cpos_end, "
                                   "ENTIDADE_VIEW.loca_end, ENTIDADE_VIEW.pcia_end, [PROVINCI_PRIN].nomb_cia, "
                                   "ENTIDADE_VIEW.tele_end, ENTIDADE_VIEW.cuit_end, ENTIDADE_VIEW.inbr_end from "
                                   "ENTIDADE_VIEW left outer join [PROVINCI_PRIN] on "
                                   "[PROVINCI_PRIN].pcia_cia=ENTIDADE_VIEW.pcia_end where ENTIDADE_VIEW.enti_rgx=")
                        + Lite_rgt(entity),
                    12);
}

EntityName Enti_nom(const QString& entity)
{
    Recordset rs = Abre_rst(QStringLiteral("select tent_ent, enti_ent, nomb_ent from [ENTIDADE_PRIN] where "
                                           "[ENTIDADE_PRIN].enti_rgt=")
                            + Lite_rgt(entity));
    // `found` stays false here, which separates a missing entity from one whose name is blank.
    if (rs.eof())
        return {};
    return {true, rs.text(0), rs.text(1), rs.text(2)};
}

ValuesInHand Valo_ent(const QString& entityType, const QString& entityCode, const QString& userCurrency)
{
    // State 'C' counts whatever its date, 'E' only while its date is not before now. The converted
    // amount is the thirteenth field, index 12, and the loop below relies on that position. One
    // arg call fills all three places, so a percent sign inside a code is not taken for a marker.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select VALORES_VIEW.fech_vad, VALORES_VIEW.tent_ent, VALORES_VIEW.enti_ent, VALORES_VIEW.nomb_ent, "
            "VALORES_VIEW.tval_tvl, VALORES_VIEW.nume_val, VALORES_VIEW.impo_vad, VALORES_VIEW.obse_vad, "
            "VALORES_VIEW.tent_ent_dest, VALORES_VIEW.enti_ent_dest, VALORES_VIEW.nomb_ent_dest, "
            "VALORES_VIEW.valo_rgx, %3 from VALORES_VIEW where (VALORES_VIEW.eval_evl='C' or "
            "(VALORES_VIEW.eval_evl='E' and VALORES_VIEW.fech_vad>=now())) and VALORES_VIEW.tent_ent_orig=%1 "
            "and VALORES_VIEW.enti_ent_orig=%2 and VALORES_VIEW.nume_tvl_soli=1 order by VALORES_VIEW.fech_vad")
            .arg(Lite_txt(entityType), Lite_nrm(entityCode),
                 Conv_imp({true, true, userCurrency}, QStringLiteral("VALORES_VIEW.impo_vad"),
                          Priced{QStringLiteral("VALORES_VIEW.mone_vad"), QStringLiteral("VALORES_VIEW.pari_vad")})),
        true);
    ValuesInHand out;
    Decimal running;
    // The total depends on the date order of the query. With amounts of 100, 50 without a rate and
    // 30, the running totals are 100, 100 and 130.
    for (; !rs.eof(); rs.moveNext()) {
        ValueInHand v;
        v.amount = Conv_val(rs.field(6));
        // A null conversion means no rate: the value is named in `unrated` and adds nothing, but
        // its row is still listed with the total reached so far.
        if (rs.isNull(12))
            out.unrated << rs.text(4).trimmed() + QLatin1Char(' ') + rs.text(5).trimmed();
        else
            running += Conv_val(rs.field(12));
        v.running = running;
        // The cells follow the query's fields 0 to 11; the converted amount is left out and
        // reaches the caller only through `running`.
        v.cells = QStringList{rs.field(0).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                              rs.text(1),
                              rs.text(2),
                              rs.text(3),
                              rs.text(4),
                              rs.text(5),
                              rs.text(6),
                              rs.text(7),
                              rs.text(8),
                              rs.text(9),
                              rs.text(10),
                              rs.text(11)};
        out.rows << v;
    }
    return out;
}

} // namespace velmor::accounts
