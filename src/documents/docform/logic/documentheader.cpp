/*
 * Reads document types, entities, points of issue and saved documents from the database, turns
 * them into defaults, settings and grid rows, and decides what an action may do with a document.
 * Most functions build a single select from their arguments, run it through Abre_rst or Rspt_sql
 * and return plain data, keeping no state between calls. A saved document goes in steps: Comp_cab
 * finds it by branch and code and yields its key, Comp_cnt counts its parts, and the loaders take
 * that key with a count. A loader given a count of 0 returns no rows without asking the database.
 * Rows are made of cells that hold a value and its mask apart until Cell::text joins them.
 */
#include "documents/docform/logic/documentheader.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/docform/logic/articlelines.h"

#include <QHash>

namespace velmor::docheader {

namespace {

// char columns come back padded.
QString str(const Recordset& rs, const QString& column) { return rs.text(column).trimmed(); }

// Goes through Decimal whatever type the column has, then narrows to int, so a key, flag or sign
// read here has to fit in an int.
int num(const Recordset& rs, const QString& column) { return int(Decimal::fromVariant(rs.field(column)).toLongLong()); }

// A plain substring test. Callers pass the word with its closing comma, as in "ENT,", so that a
// longer word that merely starts the same way does not match.
bool has(const QString& list, const QString& word) { return list.contains(word); }

// Shared by the date cells, the cancellation message of Comp_deci and the date control of
// Comp_cab, so a date reads the same in all three. In Qt's notation the capital MM is the month;
// mm would be minutes.
const QString kDate = QStringLiteral("dd/MM/yyyy");

// The empty mask is what later sends the cell through regionalText in Cell::text instead of
// formatNumber.
Cell plain(const QVariant& value) { return {value, QString()}; }

// A Null value shows as an empty cell.
Cell masked(const QVariant& value, const QString& mask)
{
    // The Null test has to come before the conversion: once the value is a Decimal, a missing
    // amount could no longer be told from a number and would be written with the mask.
    if (value.isNull())
        return plain(QString());
    return {QVariant::fromValue(Decimal::fromVariant(value)), mask};
}

// A count shown "###" and a bonus "##0.00": empty when 0.
Cell shownUnlessZero(const QVariant& value, const QString& mask)
{
    // Null and 0 both end as an empty cell here, while masked alone empties just the Null and
    // still writes 0 with its mask.
    if (value.isNull() || Decimal::fromVariant(value).isZero())
        return plain(QString());
    return masked(value, mask);
}

// The date is turned into text here, so its format is fixed by kDate and no longer depends on how
// the cell is shown. A Null or a value that is no date gives an invalid QDate and so an empty
// cell.
Cell dateCell(const QVariant& value)
{
    const QDate d = value.toDate();
    return plain(d.isValid() ? d.toString(kDate) : QString());
}

} // namespace

// Picks the way to show the value in three steps: nothing for a missing value, regionalText for
// text or an unmasked value, and formatNumber for the rest. Text is taken out before the last step
// because a mask applies to numbers alone: a cell holding text shows that text even if it carries
// a mask.
QString Cell::text() const
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (mask.isEmpty() || value.typeId() == QMetaType::QString)
        return regionalText(value);
    return formatNumber(Decimal::fromVariant(value), mask);
}

// Flattens the cells to the texts that docwriters works with. Row and column positions are kept,
// but the values and masks are gone afterwards, so whoever needs the exact number must take it
// from the CellRows.
docwriters::Rows texts(const CellRows& rows)
{
    docwriters::Rows out;
    for (const CellRow& row : rows) {
        QStringList cells;
        for (const Cell& c : row)
            cells << c.text();
        out << cells;
    }
    return out;
}

// ---- the document type ----

std::optional<TypeSettings> Tcom_lee(const QString& typeCode)
{
    // Of the relations, the first row in the order of obli_tcr: the least of them, Null for none.
    const Recordset rs = Abre_rst(
        QStringLiteral("select date_trunc('second', localtimestamp) as fecha, [TIPOCOMP_PRIN].tcom_rgt, "
                       "[TIPOCOMP_DETA].fech_tcd_fija, "
                       "[TIPOCOMP_EXIS].exis_tcx, [TIPOCOMP_EXIS].eexi_rgt_prin, [TIPOCOMP_EXIS].eexi_rgt_secu, "
                       "[TIPOCOMP_EXIS].tipo_tcx_rela, [TIPOCOMP_DETA].auto_tcd_arti, [TIPOCOMP_PRIN].ccte_tcm, "
                       "[TIPOCOMP_PRIN].ccrd_tcm, [TIPOCOMP_DETA].cond_rgt, [TIPOCOMP_DETA].cond_tcd_forz, "
                       "[TIPOCOMP_DETA].list_rgt, [TIPOCOMP_DETA].list_tcd_forz, [TIPOCOMP_DETA].list_tcd_enab, "
                       "[TIPOCOMP_CONT].list_rgt_cost, [TIPOCOMP_CONT].mone_tcc, [TIPOCOMP_EXIS].alma_rgt_secu, "
                       "[TIPOCOMP_EXIS].enab_tcx_secu, [TIPOCOMP_PRIN].emis_tcm, [TIPOCOMP_DETA].estr_tcd_arti, "
                       "[TIPOCOMP_DETA].dife_tcd_arti, [TIPOCOMP_DETA].enti_tcd_arti, [TIPOCOMP_EXIS].alma_rgt_prin, "
                       "[TIPOCOMP_EXIS].enab_tcx_prin, [TIPOCOMP_DETA].ecmp_rgt, [TIPOCOMP_DETA].tipo_tcd_movi, "
                       "[TIPOCOMP_PRIN].cont_tcm_infl, [TIPOCOMP_CONT].tasi_tcc, [TIPOCOMP_CONT].afec_rgt, "
                       "[CENTCONT_PRIN].ccnt_ccn, [TIPOCOMP_DETA].tart_tcd, [TIPOCOMP_DETA].arti_rgt, "
                       "[ARTICULO_PRIN].arti_art, [ARTICULO_PRIN].nomb_art, [TIPOCOMP_DETA].tart_tcd_omis, "
                       "[TIPOCOMP_DETA].tval_tcd_omis, [TIPOCOMP_DETA].ctim_rgt, [TIPOCOMP_DETA].caja_rgt_prin, "
                       "[TIPOCOMP_DETA].caja_rgt_secu, [TIPOCOMP_RELA].obli_tcr, [TIPOCOMP_DETA].proc_tcd_cntr, "
                       "[TIPOCOMP_DETA].proc_tcd_inic, [TIPOCOMP_DETA].proc_tcd_fina "
                       "from [TIPOCOMP_PRIN] "
                       "inner join [TIPOCOMP_DETA] on [TIPOCOMP_DETA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                       "inner join [TIPOCOMP_EXIS] on [TIPOCOMP_EXIS].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                       "inner join [TIPOCOMP_CONT] on [TIPOCOMP_CONT].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                       "left outer join [TIPOCOMP_RELA] on [TIPOCOMP_RELA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                       "left outer join [ARTICULO_PRIN] on [ARTICULO_PRIN].arti_rgt=[TIPOCOMP_DETA].arti_rgt "
                       "left outer join [CENTCONT_PRIN] on [CENTCONT_PRIN].ccnt_rgt=[TIPOCOMP_CONT].ccnt_rgt "
                       "where [TIPOCOMP_PRIN].tcom_tcm=%1 order by [TIPOCOMP_RELA].obli_tcr limit 1")
            .arg(Lite_txt(typeCode)));
    // The inner joins ask for a row in the detail, stock and accounting tables too, so a type that
    // lacks one of them also ends here as not found. Relations, article and cost centre come by
    // outer joins, and a type without them is still read.
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    TypeSettings t;
    t.key = str(rs, QStringLiteral("tcom_rgt"));
    // The time is the database server's, cut to whole seconds by the query, and not that of the
    // machine running the program.
    t.now = rs.field(QStringLiteral("fecha")).toDateTime();
    t.fixedDate = num(rs, QStringLiteral("fech_tcd_fija"));
    t.stock = num(rs, QStringLiteral("exis_tcx"));
    t.stateMain = str(rs, QStringLiteral("eexi_rgt_prin"));
    t.stateSecondary = str(rs, QStringLiteral("eexi_rgt_secu"));
    // A column filled with blanks trims to an empty text, so the text alone does not show whether
    // a value was stored. The flag keeps the answer of the Null test beside it.
    t.hasSecondaryMove = !rs.field(QStringLiteral("tipo_tcx_rela")).isNull();
    t.secondaryMove = str(rs, QStringLiteral("tipo_tcx_rela"));
    t.autoLines = str(rs, QStringLiteral("auto_tcd_arti"));
    t.account = num(rs, QStringLiteral("ccte_tcm"));
    t.credit = num(rs, QStringLiteral("ccrd_tcm"));
    t.condition = str(rs, QStringLiteral("cond_rgt"));
    t.conditionForced = num(rs, QStringLiteral("cond_tcd_forz"));
    t.priceList = str(rs, QStringLiteral("list_rgt"));
    t.priceListForced = num(rs, QStringLiteral("list_tcd_forz"));
    t.priceListEnabled = num(rs, QStringLiteral("list_tcd_enab"));
    t.costList = str(rs, QStringLiteral("list_rgt_cost"));
    t.currency = str(rs, QStringLiteral("mone_tcc"));
    t.warehouseSecondary = str(rs, QStringLiteral("alma_rgt_secu"));
    t.secondaryEnabled = num(rs, QStringLiteral("enab_tcx_secu"));
    t.pointOfIssue = num(rs, QStringLiteral("emis_tcm"));
    t.structure = num(rs, QStringLiteral("estr_tcd_arti"));
    t.differential = num(rs, QStringLiteral("dife_tcd_arti"));
    t.byEntity = num(rs, QStringLiteral("enti_tcd_arti"));
    t.warehouseMain = str(rs, QStringLiteral("alma_rgt_prin"));
    t.mainEnabled = num(rs, QStringLiteral("enab_tcx_prin"));
    t.state = str(rs, QStringLiteral("ecmp_rgt"));
    t.valueMove = str(rs, QStringLiteral("tipo_tcd_movi"));
    t.accounting = num(rs, QStringLiteral("cont_tcm_infl"));
    t.entryType = str(rs, QStringLiteral("tasi_tcc"));
    t.assignment = str(rs, QStringLiteral("afec_rgt"));
    t.centre = str(rs, QStringLiteral("ccnt_ccn"));
    t.articleType = str(rs, QStringLiteral("tart_tcd"));
    t.articleKey = str(rs, QStringLiteral("arti_rgt"));
    t.articleCode = str(rs, QStringLiteral("arti_art"));
    // Read without trimming, like the three scripts at the end, whereas the keys and codes around
    // it are trimmed so that they compare equal to unpadded ones.
    t.articleName = rs.text(QStringLiteral("nomb_art"));
    t.defaultArticleType = str(rs, QStringLiteral("tart_tcd_omis"));
    t.defaultValueType = str(rs, QStringLiteral("tval_tcd_omis"));
    t.taxCategory = str(rs, QStringLiteral("ctim_rgt"));
    t.cashMain = str(rs, QStringLiteral("caja_rgt_prin"));
    t.cashSecondary = str(rs, QStringLiteral("caja_rgt_secu"));
    // This is the one setting taken from the relation row that the ordering put first. A type with
    // no relation still yields its row, with this column Null, because the relations are joined
    // from outside.
    t.relationObligatory = num(rs, QStringLiteral("obli_tcr"));
    t.scriptControl = rs.text(QStringLiteral("proc_tcd_cntr"));
    t.scriptInitial = rs.text(QStringLiteral("proc_tcd_inic"));
    t.scriptFinal = rs.text(QStringLiteral("proc_tcd_fina"));
    return t;
}

// A short form of Tcom_lee for callers that need just the key and whether the type has a point of
// issue. It reads the main table alone, so it also finds a type that Tcom_lee gives up for want of
// a detail, stock or accounting row. Here emis_tcm becomes a yes or no, where Tcom_lee hands on
// the number.
std::optional<TypeKey> Tcom_key(const QString& typeCode)
{
    const Recordset rs =
        Abre_rst(QStringLiteral("select tcom_rgt, emis_tcm from [TIPOCOMP_PRIN] where [TIPOCOMP_PRIN].tcom_tcm=%1")
                     .arg(Lite_txt(typeCode)));
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return TypeKey{str(rs, QStringLiteral("tcom_rgt")), num(rs, QStringLiteral("emis_tcm")) != 0};
}

// Answers yes only when the stored flag reads as 1; other numbers count as no.
bool Emis_vali(const QString& typeCode)
{
    // In SQL a comparison with = Null is never true, so an empty code matches no type, not even
    // one whose code is itself missing.
    const QString code = typeCode.isEmpty() ? QStringLiteral("Null") : Lite_txt(typeCode);
    return Decimal::read(
               Rspt_sql(QStringLiteral("select emis_tcm_vali from [TIPOCOMP_PRIN] where [TIPOCOMP_PRIN].tcom_tcm=%1")
                            .arg(code)))
               .toLongLong()
           == 1;
}

// Gives the statement and leaves running it to the caller. The key comes first and the name
// second, and cancelled lists, those with anul filled, are left out.
QString costListsSql()
{
    return QStringLiteral("select list_rgt,nomb_lis from [LISTPREC_PRIN] where [LISTPREC_PRIN].anul is Null");
}

// Has the same two columns in the same order as costListsSql, key and then name, but sorted by
// name.
QString cashBoxesSql()
{
    return QStringLiteral(
        "select caja_rgt,nomb_caj from [CAJAS_PRIN] where [CAJAS_PRIN].anul is Null order by [CAJAS_PRIN].nomb_caj");
}

// ---- the entity ----

EntityDefaults Enti_lee(const QString& type, const QString& code)
{
    // The entity's detail is joined twice: once for itself and once, as ENTIDADE_AGRU, for the
    // entity it is grouped under. Each coalesce takes the entity's own value and falls back to the
    // group's when that is Null. With an own condition of Null and a group condition of 3 the
    // result is 3. A blank own value is not Null and still wins. The tax id and the cost centre
    // have no fallback and come from the entity alone.
    const Recordset rs = Abre_rst(
        QStringLiteral(
            "select [ENTIDADE_PRIN].enti_rgt, [ENTIDADE_DETA].idtr_end, "
            "coalesce([ENTIDADE_DETA].cond_rgt, ENTIDADE_AGRU.cond_rgt) as cond_ecr, "
            "coalesce([ENTIDADE_DETA].list_rgt, ENTIDADE_AGRU.list_rgt) as list_ecr, "
            "coalesce([ENTIDADE_DETA].alma_rgt, ENTIDADE_AGRU.alma_rgt) as alma_ecr, "
            "coalesce([ENTIDADE_DETA].tran_rgt, ENTIDADE_AGRU.tran_rgt) as tran_ecr, "
            "coalesce([ENTIDADE_DETA].resp_end, ENTIDADE_AGRU.resp_end) as resp_ecr, "
            "coalesce([ENTIDADE_DETA].merc_rgt, ENTIDADE_AGRU.merc_rgt) as merc_ecr, "
            "coalesce([ENTIDADE_DETA].mone_end, ENTIDADE_AGRU.mone_end) as mone_ecr, "
            "[CENTCONT_PRIN].ccnt_ccn as ccnt_ecr, "
            "coalesce([ENTIDADE_DETA].ccrd_rgt, ENTIDADE_AGRU.ccrd_rgt) as ccrd_ecr, "
            "coalesce([ENTIDADE_DETA].fiva_end, ENTIDADE_AGRU.fiva_end) as fiva_ecr, "
            "coalesce([ENTIDADE_DETA].boni_end, ENTIDADE_AGRU.boni_end) as boni_ecr "
            "from [ENTIDADE_PRIN] "
            "inner join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=[ENTIDADE_PRIN].enti_rgt "
            "left outer join [ENTIDADE_DETA] ENTIDADE_AGRU on ENTIDADE_AGRU.enti_rgt=[ENTIDADE_DETA].enti_rgt_agru "
            "left outer join [CENTCONT_PRIN] on [CENTCONT_PRIN].ccnt_rgt=[ENTIDADE_DETA].ccnt_rgt "
            "where [ENTIDADE_PRIN].tent_ent=%1 and [ENTIDADE_PRIN].enti_ent=%2")
            .arg(Lite_nrm(type), Lite_nrm(code)));
    EntityDefaults e;
    if (!rs.isOpen() || rs.eof())
        return e;
    // Set only once a row was read. On an unknown entity or a failed query the defaults go back as
    // they were constructed, so a caller has to look at this flag before using the other fields.
    e.found = true;
    e.key = str(rs, QStringLiteral("enti_rgt"));
    e.taxId = rs.text(QStringLiteral("idtr_end"));
    e.condition = str(rs, QStringLiteral("cond_ecr"));
    e.priceList = str(rs, QStringLiteral("list_ecr"));
    e.warehouse = str(rs, QStringLiteral("alma_ecr"));
    e.transport = str(rs, QStringLiteral("tran_ecr"));
    e.responsible = str(rs, QStringLiteral("resp_ecr"));
    e.market = str(rs, QStringLiteral("merc_ecr"));
    e.currency = str(rs, QStringLiteral("mone_ecr"));
    e.centre = str(rs, QStringLiteral("ccnt_ecr"));
    e.credit = str(rs, QStringLiteral("ccrd_ecr"));
    e.vatCondition = str(rs, QStringLiteral("fiva_ecr"));
    // Kept as the raw field, without making a number of it, so that a bonus missing in both the
    // entity and its group stays different from a bonus of 0.
    e.bonus = rs.field(QStringLiteral("boni_ecr"));
    return e;
}

QString Enti_key(const QString& type, const QString& code)
{
    const QString key =
        Rspt_sql(QStringLiteral("select enti_rgt from [ENTIDADE_PRIN] where [ENTIDADE_PRIN].tent_ent=%1 "
                                "and [ENTIDADE_PRIN].enti_ent=%2")
                     .arg(Lite_nrm(type), Lite_nrm(code)));
    // An unknown entity gives "0" and not an empty text, so a caller that tests for a missing
    // entity must compare with "0".
    return key.isEmpty() ? QStringLiteral("0") : key;
}

QString Punt_ent(const QString& entityKey)
{
    return Rspt_sql(QStringLiteral("select punt_end from [ENTIDADE_DETA] where [ENTIDADE_DETA].enti_rgt=%1")
                        .arg(Lite_rgt(entityKey)))
        .trimmed();
}

bool Area_dcfi(const QString& area)
{
    return Decimal::read(
               Rspt_sql(QStringLiteral("select dcfi_atc from [AREATCOM_PRIN] where [AREATCOM_PRIN].atcm_atc=%1")
                            .arg(Lite_txt(area))))
               .toLongLong()
           == 1;
}

// Finds the type whose row for this VAT condition is marked with omis_tci=1 within the area. When
// no type carries the mark the answer is empty, which a caller can take as having no type to
// preselect.
QString Tcom_civa(const QString& area, const QString& vatCondition)
{
    return Rspt_sql(QStringLiteral("select [TIPOCOMP_PRIN].tcom_tcm from [TIPOCOMP_PRIN] inner join [TIPOCOMP_CIVA] "
                                   "on [TIPOCOMP_CIVA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                                   "where [TIPOCOMP_CIVA].omis_tci=1 and [TIPOCOMP_PRIN].atcm_tcm=%1 "
                                   "and [TIPOCOMP_CIVA].civa_tci=%2")
                        .arg(Lite_txt(area), Lite_txt(vatCondition)))
        .trimmed();
}

// Statement for a list of types: the first column is the bare code, the second the text to show,
// made of the code, two spaces and the name. The rows are sorted by name even though the shown
// text begins with the code. Since || gives Null when one side is Null, a type without a name
// would have no text to show.
QString typesSql(const QString& area, const QString& vatCondition)
{
    return QStringLiteral("select tcom_tcm,tcom_tcm||'  '||nomb_tcm from [TIPOCOMP_PRIN] inner join [TIPOCOMP_CIVA] "
                          "on [TIPOCOMP_CIVA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt where [TIPOCOMP_PRIN].atcm_tcm=%1 "
                          "and [TIPOCOMP_CIVA].civa_tci=%2 and [TIPOCOMP_PRIN].anul is Null "
                          "order by [TIPOCOMP_PRIN].nomb_tcm")
        .arg(Lite_txt(area), Lite_txt(vatCondition));
}

// ---- the point of issue ----

QString Emis_nrm(const QString& typed, const QString& action)
{
    // With Nuevo or Abrir a number other than 0 is padded with zeros to four digits, so "7"
    // becomes "0007"; a longer one such as "12345" is not cut. A value of 0, or another action
    // such as Ver, goes through Norm_txt, which works on the text as typed.
    const long long value = Decimal::read(typed).toLongLong();
    if (QStringLiteral("Nuevo,Abrir,").contains(action) && value != 0)
        return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
    return Norm_txt(typed);
}

std::optional<PointDefaults> Punt_lee(const QString& branch, const QString& point)
{
    const Recordset rs =
        Abre_rst(QStringLiteral("select alma_rgt, caja_rgt from [PUNTVENT_PRIN] where [PUNTVENT_PRIN].sucu_pun=%1 "
                                "and [PUNTVENT_PRIN].punt_pun=%2 and [PUNTVENT_PRIN].anul is Null")
                     .arg(Lite_txt(branch), Lite_txt(point)));
    // A cancelled point is filtered out by the query, so the caller sees it exactly as one that
    // does not exist.
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    // Both keys pass through a number and back, which leaves bare digits without the padding of a
    // char column.
    return PointDefaults{QString::number(num(rs, QStringLiteral("alma_rgt"))),
                         QString::number(num(rs, QStringLiteral("caja_rgt")))};
}

// Works out which point to put in the box, where an empty result means that there is nothing to
// propose. That is the case when the document's key has no point of issue, or when the box already
// holds something, which must not be overwritten.
QString Emis_prop(const QString& keyParts, const QString& current, const QString& userPoint, const QString& entityPoint)
{
    if (!has(keyParts, QStringLiteral("PUN,")) || !current.trimmed().isEmpty())
        return QString();
    // When the entity is not part of the key, the document is issued under the user's point.
    // Otherwise the number belongs to the entity's own series and the user's point plays no part.
    if (!has(keyParts, QStringLiteral("ENT,")))
        return userPoint;
    const QString zeros = QStringLiteral("0000");
    // This compares texts, which agrees with the order of the numbers as long as both have four
    // digits. "0012" is greater than "0000" and is kept, while an empty point sorts before "0000"
    // and is replaced by it.
    return entityPoint > zeros ? entityPoint : zeros;
}

// ---- the number and the code ----

QString Nume_fmt(const QString& typed)
{
    // The sign is set aside while the digits are padded and put back in front, so that the zeros
    // do not end up before the minus. 25 gives "00000025" and -25 gives "-00000025", nine
    // characters in all. A number of more than eight digits is left whole.
    const long long value = Decimal::read(typed).toLongLong();
    QString text = QString::number(value < 0 ? -value : value).rightJustified(8, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + text : text;
}

bool Nume_propone(const QString& current, const QString& action)
{
    // An empty action counts as viewing, like Ver and Autorizar. Only for these three does a
    // number already in the box stop the proposal; for the other actions a proposal is made
    // whatever the box holds.
    const bool viewing = action.isEmpty() || action == u"Ver" || action == u"Autorizar";
    return !(viewing && !current.trimmed().isEmpty());
}

// The sign of n tells two cases apart. Above 0 it is the next number itself; at 0 or below it is
// the last number used, negated. The second part of the result is true only for a new document
// with n above 0.
NumberProposal Nume_prop(int n, const QString& action, const QString& current)
{
    const auto eight = [](long long v) { return Nume_fmt(QString::number(v)); };
    const bool creating = action == u"Nuevo";
    // With no number used yet there is no last one to show: 0 would only be refused.
    if (n == 0 && !creating)
        return {QString(), false};
    // With n = -41 the last number used is 41: a new document is offered "00000042" and other
    // actions "00000041". With n = 0 only a new document gets this far, and it starts at
    // "00000001".
    if (n <= 0)
        return {eight(creating ? -n + 1 : -n), false};
    if (creating)
        return {eight(n), true};
    // Here n is the next number, so the last one used is n - 1: n = 42 shows "00000041". A number
    // already in the box is handed back just as it stands, without padding.
    return {current.trimmed().isEmpty() ? eight(n - 1) : current, false};
}

// Tells whether a saved document may still be changed, by looking for a reason against it. Four
// selects are joined: the document is cancelled, another document is related to it, another one
// has applied an amount to its due dates, or another one has taken from its lines. One row from
// any of them is enough to answer no. Rows that a document holds against itself in the last two
// tables do not count.
bool Comp_modi(int key, bool ownApplicationDocument)
{
    const QString k = Lite_rgt(key);
    // A collection's or payment's applications are written under its application document: while
    // that one stands they are its own, and the re-save writes them again under the same document.
    const QString other =
        ownApplicationDocument ? QStringLiteral(" and comp_rgt<>") + docwriters::Rela_viv(k) : QString();
    // The extra condition is text that is placed into the three selects on relations and left out
    // of the one on cancellation. For key 50 they read comp_rgt_rela=50, followed, when the own
    // application document is to be passed over, by a condition that comp_rgt differs from what
    // Rela_viv gives for 50. That part is an SQL expression, evaluated by the database along with
    // the rest.
    return Rspt_sql(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where [COMPROBA_PRIN].comp_rgt=%1 and "
                                   "[COMPROBA_PRIN].anul is not null union all "
                                   "select comp_rgt from [COMPRELA_PRIN] where [COMPRELA_PRIN].comp_rgt_rela=%1%2 "
                                   "union all select comp_rgt from [COMPRELA_VENC] where "
                                   "[COMPRELA_VENC].comp_rgt_rela=%1 and "
                                   "[COMPRELA_VENC].comp_rgt<>[COMPRELA_VENC].comp_rgt_rela%2 "
                                   // A line typed against one of its lines took its pending quantity
                                   // as well, though the document itself is not listed as related.
                                   "union all select comp_rgt from [COMPRELA_ARTI] where "
                                   "[COMPRELA_ARTI].comp_rgt_rela=%1 and [COMPRELA_ARTI].comp_rgt<>%1%2")
                        .arg(k, other))
        .isEmpty();
}

// Has the opposite sense of Comp_modi, true when another document stands on this one, and a
// narrower scope: it looks at related documents and at lines taken, but neither at cancellation
// nor at amounts applied to due dates. The companion is passed over here in every case, without a
// parameter to ask for it.
bool Comp_toma(int key)
{
    // The document's own companion is written again by the save itself.
    const QString k = Lite_rgt(key);
    const QString companion = docwriters::Rela_viv(k);
    return !Rspt_sql(QStringLiteral("select comp_rgt from [COMPRELA_PRIN] where comp_rgt_rela=%1 and comp_rgt<>%2 "
                                    "union all select comp_rgt from [COMPRELA_ARTI] where comp_rgt_rela=%1 and "
                                    "comp_rgt<>%1 and comp_rgt<>%2")
                         .arg(k, companion))
                .isEmpty();
}

// The result has three states, which a caller must keep apart: no value when the question could
// not be answered, an empty text when nothing stands in the way, and a message when a later
// movement exists.
std::optional<QString> Valo_post(int key)
{
    const QString moved =
        Rspt_sql(QStringLiteral("select case when ->ValorPosterior(%1) then 'S' else 'N' end").arg(Lite_rgt(key)));
    // The case expression gives S or N even when the function returns Null, so a query that worked
    // cannot come back empty. Emptiness therefore means that there was no answer, and it must not
    // be read as N.
    if (moved.isEmpty())
        return std::nullopt;
    return moved == u"S" ? QStringLiteral("Al Menos Un Valor Posee Movimiento Posterior !!") : QString();
}

// Decides what the form does once a number has been entered, by tests whose order matters: each
// one returns, so the later ones can rely on it. After the first three the number is valid and the
// document exists and is not being created. Fields of the outcome that a branch does not set keep
// their initial values.
Outcome Comp_deci(const QString& action, bool found, bool numberValid, const QDate& cancelled, bool authorised)
{
    Outcome o;
    if (!numberValid) {
        o.datos = Outcome::Disable;
        return o;
    }
    const bool creating = action == u"Nuevo";
    // A new document needs a number that is still free, so not finding it is the good case: the
    // data opens and the focus goes to the date.
    if (creating && !found) {
        o.datos = Outcome::Enable;
        o.focusDate = true;
        return o;
    }
    // Two opposite failures share this branch. Nuevo with a number already in use sets exists, and
    // another action with a number that is not there sets missing. Both clear the number and close
    // the data so that another can be typed.
    if (creating || !found) {
        o.exists = creating;
        o.missing = !creating;
        o.clearNumber = true;
        o.datos = Outcome::Disable;
        return o;
    }
    // Comes before the test on authorisation, so a document that is both cancelled and authorised
    // reports the cancellation. The number stays in the box, and datos is not touched.
    if (cancelled.isValid()) {
        o.message = QStringLiteral("Comprobante Anulado el ") + cancelled.toString(kDate) + QStringLiteral(" !!");
        o.icon = 48;
        return o;
    }
    // An authorised document is turned away only when the action is to authorise it again. With
    // Abrir or Ver it goes on to the cases below.
    if (action == u"Autorizar" && authorised) {
        o.message = QStringLiteral("Comprobante Autorizado !!");
        o.icon = 48;
        o.clearNumber = true;
        o.datos = Outcome::Disable;
        return o;
    }
    // Every text contains the empty one, so without the first test an empty action would be taken
    // for Abrir and open the data. With that test an empty or unlisted action leaves datos
    // unchanged.
    if (!action.isEmpty() && QStringLiteral("Abrir,Autorizar,").contains(action)) {
        o.datos = Outcome::Enable;
        o.focusDate = true;
    } else if (!action.isEmpty()
               && QStringLiteral("Ver,Anular,Eliminar,Imprimir,VistaPreliminar,Enviar,").contains(action)) {
        // The actions that show or send the document open its data. Anular and Eliminar are in the
        // outer list but not in this one, so for them the data stays closed.
        o.datos = QStringLiteral("Ver,Imprimir,VistaPreliminar,Enviar,").contains(action) ? Outcome::Enable
                                                                                          : Outcome::Disable;
    }
    return o;
}

// ---- the rows a saved document shows ----

namespace {

// A tax row of the list: code, name, base, rate, amount, article categories, account, related
// taxes, minimum.
CellRow taxRow(const Recordset& rs, const QVariant& base, const QVariant& rate, const QVariant& amount,
               const Masks& masks)
{
    // The caller supplies base, rate and amount because their source differs: Impu_prop passes
    // zeros and the tax's current rate, Impu_crg the figures stored with the document. The rest
    // comes from the recordset, so both queries must select these columns under the same names.
    // The position in the list is the column of the grid.
    return {plain(str(rs, QStringLiteral("impu_imp"))),
            plain(rs.text(QStringLiteral("nomb_imp"))),
            masked(base, masks.amount),
            masked(rate, masks.amount),
            masked(amount, masks.amount),
            plain(rs.text(QStringLiteral("cids_imp_arti"))),
            plain(rs.text(QStringLiteral("cuen_cta"))),
            plain(rs.text(QStringLiteral("cids_imp_rela"))),
            masked(rs.field(QStringLiteral("impo_imp_mini")), masks.amount)};
}

} // namespace

// Proposes the taxes for a new pairing of entity and type. Testing the categories with exists
// instead of joining them gives each tax once, even when several of its categories match. If a tax
// has categories A and B, the entity A and the type B, the tax is proposed: the two sides need not
// agree on the same one.
CellRows Impu_prop(const QString& entityKey, const QString& typeKey, const Masks& masks)
{
    // A tax is proposed when one of its categories is the entity's and one is the type's.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select [IMPUESTO_PRIN].impu_imp, [IMPUESTO_PRIN].nomb_imp, [IMPUESTO_PRIN].alic_imp, "
            "[IMPUESTO_PRIN].cids_imp_arti, [IMPUESTO_PRIN].cids_imp_rela, [IMPUESTO_PRIN].impo_imp_mini, "
            "[CUENTAS_PRIN].cuen_cta from [IMPUESTO_PRIN] "
            "left outer join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[IMPUESTO_PRIN].cuen_rgt "
            "where exists (select 1 from [IMPUESTO_CTIM] inner join [ENTIDADE_DETA] on "
            "[ENTIDADE_DETA].ctim_rgt=[IMPUESTO_CTIM].ctim_rgt where [IMPUESTO_CTIM].impu_rgt=[IMPUESTO_PRIN].impu_rgt "
            "and [ENTIDADE_DETA].enti_rgt=%1) "
            "and exists (select 1 from [IMPUESTO_CTIM] inner join [TIPOCOMP_DETA] on "
            "[TIPOCOMP_DETA].ctim_rgt=[IMPUESTO_CTIM].ctim_rgt where [IMPUESTO_CTIM].impu_rgt=[IMPUESTO_PRIN].impu_rgt "
            "and [TIPOCOMP_DETA].tcom_rgt=%2) "
            "order by [IMPUESTO_PRIN].oexh_imp, [IMPUESTO_PRIN].nomb_imp")
            .arg(Lite_rgt(entityKey), Lite_rgt(typeKey)));
    // Base and amount start as a real 0, not Null, so masked writes them as the mask shows zero
    // and does not leave the cells empty.
    CellRows rows;
    for (; !rs.eof(); rs.moveNext())
        rows << taxRow(rs, 0, rs.field(QStringLiteral("alic_imp")), 0, masks);
    return rows;
}

std::optional<SavedHeader> Comp_cab(const QString& branch, const QString& code, const Masks& masks)
{
    const Recordset rs = Abre_rst(
        QStringLiteral(
            "select [COMPROBA_PRIN].*, [COMPROBA_DETA].*, [COMPROBA_IMPO].*, [ENTIDADE_PRIN].tent_ent, "
            "[ENTIDADE_PRIN].enti_ent, [ENTIDADE_PRIN].nomb_ent, [TIPOASIE_PRIN].tasi_tas, [ASIENTOS_PRIN].nume_asi, "
            "[CARPETAS_PRIN].carp_cpt, [CARPETAS_PRIN].nomb_cpt, [FIDELIZA_PRIN].fide_fid, [USUARIOS_PRIN].usua_usu, "
            "[CUENTAS_PRIN].cuen_cta, [CUENTAS_PRIN].nomb_cta, [CUENTAS_PRIN].ccnt_cta, %3 as rela_viva "
            "from [COMPROBA_PRIN] "
            "left outer join [COMPROBA_DETA] on [COMPROBA_DETA].comp_rgt=[COMPROBA_PRIN].comp_rgt "
            "left outer join [COMPROBA_IMPO] on [COMPROBA_IMPO].comp_rgt=[COMPROBA_PRIN].comp_rgt "
            "left outer join [ENTIDADE_PRIN] on [ENTIDADE_PRIN].enti_rgt=[COMPROBA_PRIN].enti_rgt "
            "left outer join [ASIENTOS_PRIN] on [ASIENTOS_PRIN].asie_rgt=[COMPROBA_PRIN].asie_rgt "
            "left outer join [TIPOASIE_PRIN] on [TIPOASIE_PRIN].tasi_rgt=[ASIENTOS_PRIN].tasi_rgt "
            "left outer join [CARPETAS_PRIN] on [CARPETAS_PRIN].carp_rgt=[COMPROBA_PRIN].carp_rgt "
            "left outer join [FIDELIZA_PRIN] on [FIDELIZA_PRIN].fide_rgt=[COMPROBA_DETA].fide_rgt "
            "left outer join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_rgt=[COMPROBA_DETA].usua_rgt "
            "left outer join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[COMPROBA_DETA].cuen_rgt "
            "where [COMPROBA_PRIN].sucu_com=%1 and [COMPROBA_PRIN].comp_com=%2")
            .arg(Lite_txt(branch), Lite_txt(code), docwriters::Rela_viv(QStringLiteral("[COMPROBA_PRIN].comp_rgt"))));
    // The joins to the detail, amounts, entity, entry and the other tables are all outer ones, so
    // a document lacking some of them is still found and just shows empty controls. No value here
    // means that the branch and code match no document or that the query did not open.
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    SavedHeader h;
    // The joined detail rows repeat comp_rgt: the first is the document's.
    h.key = num(rs, QStringLiteral("comp_rgt"));
    // Comes from the expression of Rela_viv, put into the select for the document's own row, so
    // the header and its companion are read in one query.
    h.related = num(rs, QStringLiteral("rela_viva"));
    h.entry = num(rs, QStringLiteral("asie_rgt"));
    // Null turns into an invalid date, the form in which Comp_deci takes a document that is not
    // cancelled. Authorisation below is likewise read from whether its column is filled, whatever
    // the value.
    h.cancelled = rs.field(QStringLiteral("anul")).toDate();
    h.authorised = !rs.field(QStringLiteral("auto_cod_usua")).isNull();
    h.date = rs.field(QStringLiteral("fech_com")).toDateTime();
    const auto t = [&rs](const char* column) { return rs.text(QLatin1String(column)).trimmed(); };
    // Formats a number with its mask but gives an empty text for Null, so an amount that was not
    // stored does not appear in its control as zero.
    const auto m = [&rs](const char* column, const QString& mask) {
        const QVariant v = rs.field(QLatin1String(column));
        return v.isNull() ? QString() : formatNumber(Decimal::fromVariant(v), mask);
    };
    // Kept in a variable because the total is shown twice: once with the mask of the amounts and
    // once, in Tota_trb_fren, with a fixed one. That second control tests this text for emptiness,
    // so a document without a total leaves both empty.
    const QString total = m("tota_coi", masks.amount);
    // Each pair names a control and gives the text for it. Codes and keys are trimmed so that they
    // match the entries they select, while names, notes and other free texts are passed on as
    // stored. An account with a non-zero ccnt_cta has " (CC)" added to its name.
    h.controls = {{QStringLiteral("Comp_rgx"), QString::number(h.key)},
                  {QStringLiteral("Tent_trb"), t("tent_ent")},
                  {QStringLiteral("Enti_trb"), t("enti_ent")},
                  {QStringLiteral("Nomb_trb_enti"), rs.text(QStringLiteral("nomb_ent"))},
                  {QStringLiteral("Enti_rgx"), t("enti_rgt")},
                  {QStringLiteral("Tran_cbx"), t("tran_rgt")},
                  {QStringLiteral("Resp_cbx"), t("resp_cod")},
                  {QStringLiteral("Merc_cbx"), t("merc_rgt")},
                  {QStringLiteral("Cond_cbx"), t("cond_rgt")},
                  {QStringLiteral("List_cbx"), t("list_rgt")},
                  {QStringLiteral("Almp_cbx"), t("alma_rgt_prin")},
                  {QStringLiteral("Alms_cbx"), t("alma_rgt_secu")},
                  {QStringLiteral("Ecmp_cbx"), t("ecmp_rgt")},
                  {QStringLiteral("Clea_trb"), t("clea_cod")},
                  {QStringLiteral("Fech_trb"), h.date.date().toString(kDate)},
                  {QStringLiteral("Mone_cbx"), t("mone_coi")},
                  {QStringLiteral("Pari_trb"), m("pari_coi", QStringLiteral("####0.000000"))},
                  {QStringLiteral("Tasi_trb"), t("tasi_tas")},
                  {QStringLiteral("Asie_trb"), t("nume_asi")},
                  {QStringLiteral("Idtr_trb"), rs.text(QStringLiteral("idtr_cod"))},
                  {QStringLiteral("Obse_trb"), rs.text(QStringLiteral("obse_cod"))},
                  {QStringLiteral("Deta_trb"), rs.text(QStringLiteral("deta_cod"))},
                  {QStringLiteral("Loca_trb"), rs.text(QStringLiteral("loca_com"))},
                  {QStringLiteral("Carp_trb"), t("carp_cpt")},
                  {QStringLiteral("Fide_trb"), t("fide_fid")},
                  {QStringLiteral("Nomb_trb_carp"), rs.text(QStringLiteral("nomb_cpt"))},
                  {QStringLiteral("Auto_trb"), t("usua_usu")},
                  // The account of the total as it was saved: the entry of a re-save is built on
                  // it, and whatever the box held before (another document's) is not this one's.
                  {QStringLiteral("Cuen_trb_tota"), t("cuen_cta")},
                  {QStringLiteral("Nomb_trb_cuen"), rs.field(QStringLiteral("cuen_cta")).isNull() ? QString()
                                                    : num(rs, QStringLiteral("ccnt_cta")) != 0
                                                        ? rs.text(QStringLiteral("nomb_cta")) + QStringLiteral(" (CC)")
                                                        : rs.text(QStringLiteral("nomb_cta"))},
                  {QStringLiteral("Subt_trb"), m("subt_coi", masks.amount)},
                  {QStringLiteral("Desc_trb_porc"), m("desc_coi_porc", QStringLiteral("##0.00"))},
                  {QStringLiteral("Desc_trb"), m("desc_coi_impo", masks.amount)},
                  {QStringLiteral("Punt_trb"), m("punt_coi", QStringLiteral("######"))},
                  {QStringLiteral("Tota_trb"), total},
                  {QStringLiteral("Tota_trb_fren"),
                   total.isEmpty() ? QString()
                                   : formatNumber(Decimal::fromVariant(rs.field(QStringLiteral("tota_coi"))),
                                                  QStringLiteral("###,###,##0.00"))}};
    return h;
}

// Counts the parts of a document in one call, so that the loaders below can skip the query for a
// part that has none. The counts must belong to the same key that the loader is given: one left at
// 0 hides rows that exist.
PartCounts Comp_cnt(int key, int related)
{
    PartCounts c;
    const Recordset rs = Abre_rst(
        QStringLiteral("select * from ->ConsultaComprobante(%1,%2,'C')").arg(Lite_rgt(key), Lite_rgt(related)));
    if (!rs.isOpen() || rs.eof())
        return c;
    c.articles = num(rs, QStringLiteral("arti_cnt"));
    c.values = num(rs, QStringLiteral("valo_cnt"));
    c.related = num(rs, QStringLiteral("rela_cnt"));
    c.vouchers = num(rs, QStringLiteral("vouc_cnt"));
    c.applications = num(rs, QStringLiteral("apli_cnt"));
    c.dueDates = num(rs, QStringLiteral("venc_cnt"));
    c.taxes = num(rs, QStringLiteral("impu_cnt"));
    c.authorisations = num(rs, QStringLiteral("auto_cnt"));
    return c;
}

namespace {

// One lot movement of a line, with the quantity signed as it was stored. The flag keeps a missing
// quantity apart from a zero, which the Decimal alone could not do, so that batchesOf can leave
// the cell empty.
struct Lot {
    QString trace, code, warehouse;
    Decimal quantity;
    bool none = false; // no quantity stored
};

// The lots of each line of the document by the line's item, in the order they were written.
QHash<int, QList<Lot>> lotsOf(int key)
{
    // One query reads the lots of the whole document, so Arti_crg_comp does not need another for
    // each line. The order within a line must be kept, since batchesOf compares the first half of
    // a list with the second, position by position.
    QHash<int, QList<Lot>> lots;
    for (Recordset rs = Abre_rst(
             QStringLiteral("select o.item_coo_rela, o.traz_rgt, z.traz_trz, o.cant_coo, o.alma_rgt "
                            "from [COMPTRAZ_PRIN] o left outer join [TRAZABIL_PRIN] z on z.traz_rgt=o.traz_rgt "
                            "where o.comp_rgt=%1 order by o.item_coo_rela, o.item_coo")
                 .arg(Lite_rgt(key)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        lots[num(rs, QStringLiteral("item_coo_rela"))]
            << Lot{str(rs, QStringLiteral("traz_rgt")), str(rs, QStringLiteral("traz_trz")),
                   str(rs, QStringLiteral("alma_rgt")), Decimal::fromVariant(rs.field(QStringLiteral("cant_coo"))),
                   rs.field(QStringLiteral("cant_coo")).isNull()};
    return lots;
}

// The lots of a line as its panel took them. The stock writer gives the secondary warehouse the
// line's lots again, with the other sign, after them: that half is the line's lots once more.
QString batchesOf(QList<Lot> lots, int sign, const QString& secondStore)
{
    // Take a line of 5 of lot A and 3 of lot B whose type has sign -1. Stored are A -5 and B -3,
    // then A 5 and B 3 in the secondary warehouse. With four lots half is 2, both pairs mirror
    // each other and the first two remain; multiplied by -1 they show 5 and 3, as they were typed.
    const qsizetype half = lots.size() / 2;
    // Without a secondary warehouse nothing was repeated, and an odd number of lots cannot consist
    // of two equal halves. In both cases the whole list is the line's own.
    if (!secondStore.isEmpty() && half > 0 && lots.size() == 2 * half) {
        bool mirrored = true;
        for (qsizetype i = 0; i < half && mirrored; ++i) {
            // A pair matches only if the second lot is in the secondary warehouse, is the same lot
            // and has exactly the opposite quantity. The first pair that fails ends the loop, and
            // then the list is kept whole, not cut in part.
            const Lot &own = lots.at(i), &moved = lots.at(half + i);
            mirrored = moved.warehouse == secondStore && moved.trace == own.trace && moved.quantity == -own.quantity;
        }
        if (mirrored)
            lots = lots.mid(0, half);
    }
    // The stored quantity carries the sign of the type's stock movement, and multiplying by that
    // sign again brings back the typed one. A type that moves no stock has sign 0, which is
    // replaced by 1, since otherwise each quantity would come out as 0.
    QList<QStringList> rows;
    // The writer finds a lot by its code: the panel's first cell stays as the user left it.
    for (const Lot& l : lots)
        rows << QStringList{
            QString(), l.code,
            l.none ? QString() : formatNumber((l.quantity * Decimal(sign == 0 ? 1 : sign)).normalized(), QString())};
    return Traz_txt(rows);
}

} // namespace

// Loads the article lines in the form in which the panel holds them, so that saving the document
// again can write the same lines. That is why cost, accounts, warehouses and lots are gathered
// back from the tables where the save had spread them.
CellRows Arti_crg_comp(int key, int count, const Masks& masks)
{
    CellRows rows;
    if (count == 0)
        return rows;
    // The subquery x is one row with the document's own data, repeated beside each line. For the
    // warehouses, take sign -1 and a line of 5: the line moves -1 in sign, so a movement of -5
    // gives 1 and is the main one, while the opposite 5 gives -1 and is left for the secondary.
    // With sign 0 the product is 0 and the first movement counts as main. Where no main movement
    // is found, -1 takes its place so that the comparison does not become Null.
    Recordset rs =
        Abre_rst(QStringLiteral(
                     "select COMPARTI_VIEW.item_coa, COMPARTI_VIEW.tart_tar, COMPARTI_VIEW.arti_art, "
                     "COMPARTI_VIEW.arti_rgt, "
                     "COMPARTI_VIEW.nomb_art, COMPARTI_VIEW.cant_coa, COMPARTI_VIEW.prec_coa, COMPARTI_VIEW.boni_coa, "
                     "COMPARTI_VIEW.iden_coa, COMPARTI_VIEW.obse_coa, COMPARTI_VIEW.fech_coa, COMPARTI_VIEW.pend_coa, "
                     "[CUENTAS_PRIN].cuen_cta, [CENTCONT_PRIN].ccnt_ccn, [CATEIMPO_PRIN].ctim_cti, "
                     "[COMPRELA_ARTI].item_col_rela, [COMPROBA_PRIN].comp_com, x.exis, "
                     // A line's cost is the one it posted, whatever its list says now; a line
                     // written without one takes the type's cost list at the document's date. A
                     // costed line posts it to the article's purchase and cost accounts.
                     "coalesce(COMPARTI_VIEW.cost_coa, "
                     "case when rtrim(COMPARTI_VIEW.tart_tar)='ESC' or x.list_cost is null then 0 else "
                     "->Prc(COMPARTI_VIEW.arti_rgt, x.list_cost, x.enti_rgt, x.mone_coi, x.fech_com) end) as cost_lpa, "
                     "->CuenArti(COMPARTI_VIEW.arti_rgt, x.merc_rgt, x.tcom_rgt, 'CMP') as comp_cta, "
                     "->CuenArti(COMPARTI_VIEW.arti_rgt, x.merc_rgt, x.tcom_rgt, 'CST') as cost_cta, "
                     // A line's warehouses are where its stock moved: its own movement, with the
                     // sign the type gives its quantity (the first, for a line without one), and the
                     // secondary warehouse's other one. Loaded empty, a re-save would move no stock.
                     "(select e.alma_rgt from [COMPEXIS_PRIN] e where e.comp_rgt=COMPARTI_VIEW.comp_rgx "
                     "and e.item_coe_rela=COMPARTI_VIEW.item_coa "
                     "and sign(e.cant_coe)*sign(COMPARTI_VIEW.cant_coa*x.exis)>=0 order by e.item_coe limit 1) "
                     "as alma_prin, "
                     "(select e.alma_rgt from [COMPEXIS_PRIN] e where e.comp_rgt=COMPARTI_VIEW.comp_rgx "
                     "and e.item_coe_rela=COMPARTI_VIEW.item_coa and e.item_coe<>coalesce("
                     "(select p.item_coe from [COMPEXIS_PRIN] p where p.comp_rgt=e.comp_rgt "
                     "and p.item_coe_rela=e.item_coe_rela "
                     "and sign(p.cant_coe)*sign(COMPARTI_VIEW.cant_coa*x.exis)>=0 order by p.item_coe limit 1), -1) "
                     "order by e.item_coe desc limit 1) as alma_secu, "
                     "[VOUCHERS_PRIN].vouc_vou, [COMPVOUC_ARTI].item_cok_vouc, [TIPOCOMP_RELA].rest_tcr "
                     "from [COMPARTI_VIEW] COMPARTI_VIEW "
                     "cross join (select coalesce(t.exis_tcx, 0) as exis, l.list_rgt_cost as list_cost, c.enti_rgt, "
                     "i.mone_coi, c.fech_com, c.merc_rgt, c.tcom_rgt from [COMPROBA_PRIN] c "
                     "left outer join [TIPOCOMP_EXIS] t on t.tcom_rgt=c.tcom_rgt "
                     "left outer join [TIPOCOMP_CONT] l on l.tcom_rgt=c.tcom_rgt "
                     "left outer join [COMPROBA_IMPO] i on i.comp_rgt=c.comp_rgt where c.comp_rgt=%1) x "
                     "left outer join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=COMPARTI_VIEW.cuen_rgt "
                     "left outer join [CENTCONT_PRIN] on [CENTCONT_PRIN].ccnt_rgt=COMPARTI_VIEW.ccnt_rgt "
                     "left outer join [CATEIMPO_PRIN] on [CATEIMPO_PRIN].ctim_rgt=COMPARTI_VIEW.ctim_rgt "
                     "left outer join [COMPRELA_ARTI] on [COMPRELA_ARTI].comp_rgt=COMPARTI_VIEW.comp_rgx "
                     "and [COMPRELA_ARTI].item_col=COMPARTI_VIEW.item_coa "
                     "left outer join [COMPROBA_PRIN] on [COMPROBA_PRIN].comp_rgt=[COMPRELA_ARTI].comp_rgt_rela "
                     // A related line is locked as the relation between the two types locked it
                     // when it was taken.
                     "left outer join [TIPOCOMP_RELA] on [TIPOCOMP_RELA].tcom_rgt=x.tcom_rgt "
                     "and [TIPOCOMP_RELA].tcom_rgt_rela=[COMPROBA_PRIN].tcom_rgt "
                     "left outer join [COMPVOUC_ARTI] on [COMPVOUC_ARTI].comp_rgt=COMPARTI_VIEW.comp_rgx "
                     "and [COMPVOUC_ARTI].item_cok=COMPARTI_VIEW.item_coa "
                     "left outer join [VOUCHERS_PRIN] on [VOUCHERS_PRIN].vouc_rgt=[COMPVOUC_ARTI].vouc_rgt "
                     "where COMPARTI_VIEW.comp_rgx=%1 order by COMPARTI_VIEW.item_coa")
                     .arg(Lite_rgt(key)));
    // Fetched once before the loop and looked up by the line's item. A line without lots gets an
    // empty list from the lookup.
    const QHash<int, QList<Lot>> lots = lotsOf(key);
    const auto number = [&rs](const char* column) { return Decimal::fromVariant(rs.field(QLatin1String(column))); };
    for (; !rs.eof(); rs.moveNext()) {
        const QDate date = rs.field(QStringLiteral("fech_coa")).toDate();
        // The cost also decides the account below. A line with cost 0 shows its own account alone;
        // otherwise Cuen_tri combines it with the purchase and cost accounts that the query found
        // for the article.
        const Decimal cost = number("cost_lpa");
        // Needed twice: as the line's second warehouse and by batchesOf, which uses it to
        // recognise the repeated half of the lots.
        const QString secondStore = str(rs, QStringLiteral("alma_secu"));
        // The line by its names, as the panel writes it and the writer reads it back.
        const ArticleRow line{.type = str(rs, QStringLiteral("tart_tar")),
                              .code = str(rs, QStringLiteral("arti_art")),
                              .key = str(rs, QStringLiteral("arti_rgt")),
                              .name = rs.text(QStringLiteral("nomb_art")),
                              .quantity = number("cant_coa"),
                              .price = number("prec_coa"),
                              .identifier = rs.text(QStringLiteral("iden_coa")),
                              .notes = rs.text(QStringLiteral("obse_coa")),
                              .date = date.isValid() ? date.toString(kDate) : QString(),
                              .pending = number("pend_coa"),
                              .bonus = number("boni_coa"),
                              .cost = cost,
                              .account = cost.isZero() ? str(rs, QStringLiteral("cuen_cta"))
                                                       : Cuen_tri(str(rs, QStringLiteral("cuen_cta")),
                                                                  str(rs, QStringLiteral("comp_cta")),
                                                                  str(rs, QStringLiteral("cost_cta"))),
                              .centre = str(rs, QStringLiteral("ccnt_ccn")),
                              .mainStore = str(rs, QStringLiteral("alma_prin")),
                              .secondStore = secondStore,
                              .taxCategory = str(rs, QStringLiteral("ctim_cti")),
                              .related = str(rs, QStringLiteral("comp_com")),
                              .relatedItem = str(rs, QStringLiteral("item_col_rela")),
                              .restrictions = str(rs, QStringLiteral("rest_tcr")),
                              .voucher = str(rs, QStringLiteral("vouc_vou")),
                              .voucherItem = str(rs, QStringLiteral("item_cok_vouc")),
                              .batches = batchesOf(lots.value(num(rs, QStringLiteral("item_coa"))),
                                                   num(rs, QStringLiteral("exis")), secondStore)};
        // Arti_cel has already applied the masks and settled the order of the columns, so its
        // texts go into cells without a mask. A mask added here would have no effect on them.
        CellRow r;
        for (const QString& text : Arti_cel(
                 line, LineMasks{.quantity = masks.quantity, .price = masks.price, .bonus = QStringLiteral("##0.00")}))
            r << plain(text);
        rows << r;
    }
    return rows;
}

// Loads the values that the document moved, in the order of their items. The movement, its account
// and its occurrence come from the document's link to the value, and the remaining columns from
// the value itself.
CellRows Valo_crg_comp(int key, int count, const Masks& masks)
{
    CellRows rows;
    if (count == 0)
        return rows;
    Recordset rs =
        Abre_rst(QStringLiteral(
                     "select [COMPVALO_PRIN].movi_cov, v.tval_tvl, v.tent_ent, v.enti_ent, v.nomb_ent, v.nume_val, "
                     "v.fech_vad, v.clea_vad, v.cuot_vad, v.mone_vad, v.impo_vad, v.obse_vad, v.iden_vad, v.emis_vad, "
                     "[CUENTAS_PRIN].cuen_cta, v.valo_rgx, [COMPVALO_PRIN].ocur_cov "
                     "from [COMPVALO_PRIN] inner join [VALORES_VIEW] v on v.valo_rgx=[COMPVALO_PRIN].valo_rgt "
                     "left outer join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[COMPVALO_PRIN].cuen_rgt "
                     "where [COMPVALO_PRIN].comp_rgt=%1 order by [COMPVALO_PRIN].item_cov")
                     .arg(Lite_rgt(key)));
    for (; !rs.eof(); rs.moveNext()) {
        // The row has its full width of 19 from the start and is filled by position. Columns 15
        // and 16 are not set and show empty, but they have to exist so that the key lands in 17
        // and the occurrence in 18.
        CellRow r(19);
        r[0] = plain(str(rs, QStringLiteral("movi_cov")));
        r[1] = plain(str(rs, QStringLiteral("tval_tvl")));
        r[2] = plain(str(rs, QStringLiteral("tent_ent")));
        r[3] = plain(str(rs, QStringLiteral("enti_ent")));
        r[4] = plain(rs.text(QStringLiteral("nomb_ent")));
        r[5] = plain(rs.text(QStringLiteral("nume_val")).trimmed());
        r[6] = dateCell(rs.field(QStringLiteral("fech_vad")));
        r[7] = shownUnlessZero(rs.field(QStringLiteral("clea_vad")), QStringLiteral("###"));
        r[8] = shownUnlessZero(rs.field(QStringLiteral("cuot_vad")), QStringLiteral("###"));
        r[9] = plain(str(rs, QStringLiteral("mone_vad")));
        // Uses masked, so an amount of 0 is written out, unlike the two counts above, which
        // disappear when they are 0.
        r[10] = masked(rs.field(QStringLiteral("impo_vad")), masks.amount);
        r[11] = plain(rs.text(QStringLiteral("obse_vad")));
        r[12] = plain(rs.text(QStringLiteral("iden_vad")));
        r[13] = plain(rs.text(QStringLiteral("emis_vad")));
        r[14] = plain(str(rs, QStringLiteral("cuen_cta")));
        r[17] = plain(str(rs, QStringLiteral("valo_rgx")));
        r[18] = plain(str(rs, QStringLiteral("ocur_cov")));
        rows << r;
    }
    return rows;
}

// Loads the amounts that this document applied to due dates of others. The due date is joined from
// outside, so an application whose due date is not found keeps its row and just has an empty date.
CellRows Apli_crg_comp(int key, int count, const Masks& masks)
{
    CellRows rows;
    if (count == 0)
        return rows;
    Recordset rs = Abre_rst(
        QStringLiteral("select c.tcom_tcm, c.punt_com, c.nume_com, c.clav_atc, c.enti_ent, "
                       "[COMPRELA_VENC].item_cow_rela, [COMPVENC_PRIN].fech_coc_venc, c.ccte_tcm, "
                       "[COMPRELA_VENC].impo_cow, c.comp_rgx "
                       "from [COMPRELA_VENC] inner join [COMPROBA_VIEW] c on c.comp_rgx=[COMPRELA_VENC].comp_rgt_rela "
                       "left outer join [COMPVENC_PRIN] on [COMPVENC_PRIN].comp_rgt=[COMPRELA_VENC].comp_rgt_rela "
                       "and [COMPVENC_PRIN].item_coc=[COMPRELA_VENC].item_cow_rela "
                       "where [COMPRELA_VENC].comp_rgt=%1 order by [COMPRELA_VENC].item_cow")
            .arg(Lite_rgt(key)));
    for (; !rs.eof(); rs.moveNext()) {
        // Positions 8 to 10, 12 and 13 are left unset and show empty. The key of the document
        // applied to goes in 11.
        CellRow r(14);
        const int sign = num(rs, QStringLiteral("ccte_tcm"));
        // A zero amount shows empty, as a typed line's does.
        const Cell amount = shownUnlessZero(rs.field(QStringLiteral("impo_cow")), masks.amount);
        r[0] = plain(rs.text(QStringLiteral("tcom_tcm")));
        r[1] = plain(rs.text(QStringLiteral("punt_com")));
        r[2] = plain(rs.text(QStringLiteral("nume_com")));
        // The entity is shown only when the area's key includes it, which is when type, point and
        // number alone do not identify the document.
        r[3] =
            plain(has(rs.text(QStringLiteral("clav_atc")), QStringLiteral("ENT,")) ? rs.text(QStringLiteral("enti_ent"))
                                                                                   : QString());
        r[4] = plain(str(rs, QStringLiteral("item_cow_rela")));
        r[5] = dateCell(rs.field(QStringLiteral("fech_coc_venc")));
        // The current account sign of the document applied to chooses the column. For an amount of
        // 150, sign 1 puts it in column 6 and sign -1 in column 7, with the other left empty; with
        // a different sign neither shows it.
        r[6] = sign == 1 ? amount : plain(QString());
        r[7] = sign == -1 ? amount : plain(QString());
        r[11] = plain(str(rs, QStringLiteral("comp_rgx")));
        rows << r;
    }
    return rows;
}

// Loads the documents that this one names as related. Core_crg follows the same table in the other
// direction, from a document to those that name it.
CellRows Rela_crg_comp(int key, int count, const Masks& masks)
{
    CellRows rows;
    if (count == 0)
        return rows;
    Recordset rs = Abre_rst(
        QStringLiteral("select c.tcom_tcm, c.punt_com, c.nume_com, [COMPRELA_PRIN].tipo_cor_clas, "
                       "[COMPRELA_PRIN].impo_cor_base, [COMPRELA_PRIN].impo_cor_dete, c.comp_com, c.comp_rgx "
                       "from [COMPRELA_PRIN] inner join [COMPROBA_VIEW] c on c.comp_rgx=[COMPRELA_PRIN].comp_rgt_rela "
                       "where [COMPRELA_PRIN].comp_rgt=%1 order by [COMPRELA_PRIN].item_cor")
            .arg(Lite_rgt(key)));
    // The list shows a missing amount as the mask writes zero, as a typed line's.
    const auto amount = [&](const char* column) {
        return Cell{QVariant::fromValue(Decimal::fromVariant(rs.field(QLatin1String(column)))), masks.amount};
    };
    for (; !rs.eof(); rs.moveNext()) {
        // Columns 3 and 7 are not set and show empty. The last two hold the related document's
        // code and its key.
        CellRow r(10);
        r[0] = plain(rs.text(QStringLiteral("tcom_tcm")));
        r[1] = plain(rs.text(QStringLiteral("punt_com")));
        r[2] = plain(rs.text(QStringLiteral("nume_com")));
        r[4] = plain(rs.text(QStringLiteral("tipo_cor_clas")));
        r[5] = amount("impo_cor_base");
        r[6] = amount("impo_cor_dete");
        r[8] = plain(rs.text(QStringLiteral("comp_com")));
        r[9] = plain(str(rs, QStringLiteral("comp_rgx")));
        rows << r;
    }
    return rows;
}

CellRows Vouc_crg_comp(int key, int count)
{
    CellRows rows;
    if (count == 0)
        return rows;
    Recordset rs =
        Abre_rst(QStringLiteral("select [TIPOVOUC_PRIN].tvou_tvo, [VOUCHERS_PRIN].nume_vou, [VOUCHERS_PRIN].vouc_vou, "
                                "[VOUCHERS_PRIN].vouc_rgt from [COMPVOUC_PRIN] "
                                "inner join [VOUCHERS_PRIN] on [VOUCHERS_PRIN].vouc_rgt=[COMPVOUC_PRIN].vouc_rgt "
                                "inner join [TIPOVOUC_PRIN] on [TIPOVOUC_PRIN].tvou_rgt=[VOUCHERS_PRIN].tvou_rgt "
                                "where [COMPVOUC_PRIN].comp_rgt=%1 order by [COMPVOUC_PRIN].item_cob")
                     .arg(Lite_rgt(key)));
    for (; !rs.eof(); rs.moveNext()) {
        // Columns 2 and 5 stay unset and show empty. The number, the full code and the key of the
        // voucher are three separate values, in columns 1, 3 and 4.
        CellRow r(6);
        r[0] = plain(str(rs, QStringLiteral("tvou_tvo")));
        r[1] = plain(rs.text(QStringLiteral("nume_vou")));
        r[3] = plain(rs.text(QStringLiteral("vouc_vou")));
        r[4] = plain(str(rs, QStringLiteral("vouc_rgt")));
        rows << r;
    }
    return rows;
}

CellRows Venc_crg_comp(int key, int count, const Masks& masks)
{
    CellRows rows;
    if (count == 0)
        return rows;
    Recordset rs = Abre_rst(QStringLiteral("select item_coc, fech_coc_venc, impo_coc, pend_coc, obse_coc from "
                                           "[COMPVENC_PRIN] where [COMPVENC_PRIN].comp_rgt=%1 "
                                           "order by [COMPVENC_PRIN].item_coc")
                                .arg(Lite_rgt(key)));
    // An amount of 0 is written with its mask and a Null one is left empty. The two empty cells at
    // the end keep the row at six columns, though nothing is loaded into them.
    for (; !rs.eof(); rs.moveNext())
        rows << CellRow{plain(str(rs, QStringLiteral("item_coc"))),
                        dateCell(rs.field(QStringLiteral("fech_coc_venc"))),
                        masked(rs.field(QStringLiteral("impo_coc")), masks.amount),
                        plain(rs.text(QStringLiteral("obse_coc"))),
                        plain(QString()),
                        plain(QString())};
    return rows;
}

// Lists the documents that depend on this one, through a relation or through an amount applied to
// its due dates. It takes no count, so the query runs each time. The distinct works within each
// half and union all joins them without comparing, so a document linked in both ways comes out
// twice.
CellRows Core_crg(int key)
{
    const QString k = Lite_rgt(key);
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select distinct [COMPROBA_PRIN].comp_rgt, [COMPROBA_PRIN].tcom_com, [COMPROBA_PRIN].nume_com "
            "from [COMPROBA_PRIN] inner join [COMPRELA_PRIN] on [COMPRELA_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt "
            "where [COMPRELA_PRIN].comp_rgt_rela=%1 union all "
            "select distinct [COMPROBA_PRIN].comp_rgt, [COMPROBA_PRIN].tcom_com, [COMPROBA_PRIN].nume_com "
            "from [COMPROBA_PRIN] inner join [COMPRELA_VENC] on [COMPRELA_VENC].comp_rgt=[COMPROBA_PRIN].comp_rgt "
            "where [COMPRELA_VENC].comp_rgt_rela=%1")
            .arg(k));
    CellRows rows;
    for (; !rs.eof(); rs.moveNext())
        rows << CellRow{plain(str(rs, QStringLiteral("comp_rgt"))), plain(str(rs, QStringLiteral("tcom_com"))),
                        plain(str(rs, QStringLiteral("nume_com")))};
    return rows;
}

// Loads the taxes as the document was saved: base, rate and amount are the stored ones, so a later
// change of rate does not alter them. Name, categories, minimum and account are read from the tax
// as it stands now. The join goes by the tax's code, not its key, and the order is the one
// Impu_prop uses.
CellRows Impu_crg(int key, int count, const Masks& masks)
{
    CellRows rows;
    if (count == 0)
        return rows;
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select [COMPROBA_IMPU].impo_coh_base, [COMPROBA_IMPU].alic_coh, [COMPROBA_IMPU].impo_coh_dete, "
            "[IMPUESTO_PRIN].impu_imp, [IMPUESTO_PRIN].nomb_imp, [IMPUESTO_PRIN].cids_imp_arti, "
            "[IMPUESTO_PRIN].cids_imp_rela, [IMPUESTO_PRIN].impo_imp_mini, [CUENTAS_PRIN].cuen_cta "
            "from [COMPROBA_IMPU] inner join [IMPUESTO_PRIN] on [IMPUESTO_PRIN].impu_imp=[COMPROBA_IMPU].impu_coh "
            "left outer join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[IMPUESTO_PRIN].cuen_rgt "
            "where [COMPROBA_IMPU].comp_rgt=%1 order by [IMPUESTO_PRIN].oexh_imp, [IMPUESTO_PRIN].nomb_imp")
            .arg(Lite_rgt(key)));
    for (; !rs.eof(); rs.moveNext())
        rows << taxRow(rs, rs.field(QStringLiteral("impo_coh_base")), rs.field(QStringLiteral("alic_coh")),
                       rs.field(QStringLiteral("impo_coh_dete")), masks);
    return rows;
}

// ---- opening a document from elsewhere ----

std::optional<DocumentKey> Comp_ubi(const QString& key)
{
    const Recordset rs = Abre_rst(
        QStringLiteral("select COMPROBA_VIEW.sucu_com, COMPROBA_VIEW.tcom_tcm, COMPROBA_VIEW.punt_com, "
                       "COMPROBA_VIEW.nume_com, COMPROBA_VIEW.atcm_atc, COMPROBA_VIEW.tent_ent, COMPROBA_VIEW.enti_ent "
                       "from [COMPROBA_VIEW] COMPROBA_VIEW where COMPROBA_VIEW.comp_rgx=%1")
            .arg(Lite_rgt(key)));
    // Covers a key that matches no document as well as a query that did not open; the caller gets
    // no value in both cases.
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    // The values are given by position, so their order must follow that of the fields in
    // DocumentKey. All are texts, and the compiler would not notice two of them exchanged.
    return DocumentKey{str(rs, QStringLiteral("sucu_com")), str(rs, QStringLiteral("tcom_tcm")),
                       str(rs, QStringLiteral("punt_com")), str(rs, QStringLiteral("nume_com")),
                       str(rs, QStringLiteral("atcm_atc")), str(rs, QStringLiteral("tent_ent")),
                       str(rs, QStringLiteral("enti_ent"))};
}

// Chooses the form that opens a document from its area: SLS gives FrmOTRB, OPA gives FrmOPRD, and
// an area in neither list gives FrmGENE.
QString Comp_frm(const QString& area)
{
    // Has to be tested first: an empty text is contained in every list, so without this an empty
    // area would match the next test and open FrmOTRB.
    if (area.isEmpty())
        return QStringLiteral("FrmGENE");
    if (QStringLiteral("OTS,SLS,SGS,").contains(area))
        return QStringLiteral("FrmOTRB");
    if (QStringLiteral("OPR,OPA,OPN,OPP,").contains(area))
        return QStringLiteral("FrmOPRD");
    return QStringLiteral("FrmGENE");
}

} // namespace velmor::docheader
