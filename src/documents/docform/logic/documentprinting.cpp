/*
 * Reads a saved commercial document from the database and turns it into positional rows of cells
 * for a printed form, and answers the questions that come before printing. Comp_cnf supplies the
 * settings, and Comp_hoj uses them to decide which sections to query; the two should get the same
 * document and companion keys. Impr_why tells whether printing is allowed, the Plan_ functions
 * fetch the template data of a document type, and Pags_sec turns a row count into sheets. The
 * functions share no state: each call runs its own queries, so a later call sees the data as it is
 * then.
 */
#include "documents/docform/logic/documentprinting.h"

#include "core/amountwords.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QDate>
#include <QDateTime>

namespace velmor {

namespace {

// Reads through Valr_dbl and then narrows to int, so it suits flags, signs and small counts. A
// value beyond the int range would not survive the cast.
int whole(const Recordset& rs, const char* name) { return int(Valr_dbl(rs.field(QLatin1String(name))).toLongLong()); }

// Wraps the field's text in a QVariant so that it can sit in the same PrintRow as the numeric
// cells that number() makes.
QVariant text(const Recordset& rs, const char* name) { return rs.text(QLatin1String(name)); }
QVariant number(const Recordset& rs, const char* name)
{
    // The cell carries a Decimal inside the QVariant, not text, so the value reaches the sheet
    // writer without any mask or regional format. Cells that must arrive already formatted go
    // through formatNumber or regionalText instead.
    return QVariant::fromValue(Valr_dbl(rs.field(QLatin1String(name))).normalized());
}
// A text of several lines as one sheet cell takes it: the carriage returns out.
QVariant oneLine(const Recordset& rs, const char* name)
{
    // Only the carriage return goes; the line feed stays, so "a\r\nb" becomes "a\nb" and still
    // holds two lines in one cell.
    return rs.text(QLatin1String(name)).remove(QLatin1Char('\r'));
}

// Gives a date as day, month and year with leading zeros, and drops the time of day. A null, or a
// value that does not convert to a date, gives an empty string, so the cell prints blank.
QString day(const QVariant& value)
{
    const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Builds a row of text cells in the order of the names given. That order is the cell order on the
// sheet, so putting a name in the middle shifts each cell after it.
PrintRow row(const Recordset& rs, std::initializer_list<const char*> texts)
{
    PrintRow r;
    for (const char* name : texts)
        r << text(rs, name);
    return r;
}

// Makes the list for a SQL "in" condition, so that one query covers the document and its
// companion: keys 12 and 7 are meant to read "(12,7)". Both values are put in by a single arg
// call, which never rescans the first one for place markers.
QString keys(int key, int companion) { return QStringLiteral("(%1,%2)").arg(Lite_rgt(key), Lite_rgt(companion)); }

// Builds the one query behind the header and amount rows. Each join is an outer one, so a document
// without a carrier, a price list or even a detail row still comes back, with nulls in those
// columns; an inner join would make the whole document look not found. ALMACENE_PRIN is joined
// twice, for destination and origin, and its columns are renamed with _prin and _secu because
// Comp_hoj looks fields up by name. A column renamed here must be renamed there too.
QString header(int key)
{
    return QStringLiteral(
               "select [COMPROBA_PRIN].sucu_com, [COMPROBA_PRIN].comp_com, [TIPOCOMP_PRIN].tcom_tcm, "
               "[TIPOCOMP_PRIN].nomb_tcm, [COMPROBA_PRIN].punt_com, [COMPROBA_PRIN].nume_com, "
               "[COMPROBA_PRIN].fech_com, [COMPROBA_PRIN].loca_com, [PUNTVENT_PRIN].fisc_pun, "
               "ENTIDADE_VIEW.tent_ten, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent, [ENTIDADE_DETA].fiva_end, "
               "[ENTIDADE_DETA].dire_end, [ENTIDADE_DETA].cpos_end, [ENTIDADE_DETA].loca_end, "
               "[ENTIDADE_DETA].pcia_end, [PROVINCI_PRIN].nomb_cia, [ENTIDADE_DETA].tele_end, "
               "[ENTIDADE_DETA].cuit_end, [ENTIDADE_DETA].inbr_end, [CONDFIVA_PRIN].nomb_iva, "
               "[ENTIDADE_DETA].entr_end, [ENTIDADE_DETA].mail_end, "
               "[CONDPAGO_PRIN].cond_cnd, [CONDPAGO_PRIN].nomb_cnd, [LISTPREC_PRIN].list_lis, "
               "[LISTPREC_PRIN].nomb_lis, [MERCADOS_PRIN].merc_mer, [MERCADOS_PRIN].nomb_mer, "
               "ALMACENE_DEST.alma_alm as alma_alm_prin, ALMACENE_DEST.nomb_alm as nomb_alm_prin, "
               "ALMACENE_ORIG.alma_alm as alma_alm_secu, ALMACENE_ORIG.nomb_alm as nomb_alm_secu, "
               "[TRANSPOR_PRIN].tran_tra, [TRANSPOR_PRIN].nomb_tra, [TRANSPOR_PRIN].dire_tra, "
               "[COMPROBA_DETA].resp_cod, [RESPONSA_PRIN].nomb_rsp, [COMPROBA_DETA].obse_cod, "
               "[USUARIOS_PRIN].usua_usu, [USUARIOS_PRIN].nomb_usu, [COMPROBA_DETA].deta_cod, "
               "[COMPROBA_DETA].auto_cod_fech, [COMPROBA_DETA].auto_cod_usua, "
               "[COMPROBA_IMPO].subt_coi, [COMPROBA_IMPO].desc_coi_porc, [COMPROBA_IMPO].desc_coi_impo, "
               "[COMPROBA_IMPO].tota_coi, [COMPROBA_IMPO].mone_coi, [COMPROBA_IMPO].pari_coi "
               "from [COMPROBA_PRIN] "
               "left outer join [COMPROBA_DETA] on [COMPROBA_DETA].comp_rgt=[COMPROBA_PRIN].comp_rgt "
               "left outer join [COMPROBA_IMPO] on [COMPROBA_IMPO].comp_rgt=[COMPROBA_PRIN].comp_rgt "
               "left outer join [TIPOCOMP_PRIN] on [TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt "
               "left outer join [PUNTVENT_PRIN] on [PUNTVENT_PRIN].sucu_pun=[COMPROBA_PRIN].sucu_com "
               "and [PUNTVENT_PRIN].punt_pun=[COMPROBA_PRIN].punt_com "
               "left outer join ENTIDADE_VIEW on ENTIDADE_VIEW.enti_rgx=[COMPROBA_PRIN].enti_rgt "
               "left outer join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=[COMPROBA_PRIN].enti_rgt "
               "left outer join [CONDFIVA_PRIN] on [CONDFIVA_PRIN].civa_iva=[ENTIDADE_DETA].fiva_end "
               "left outer join [PROVINCI_PRIN] on [PROVINCI_PRIN].pcia_cia=[ENTIDADE_DETA].pcia_end "
               "left outer join [CONDPAGO_PRIN] on [CONDPAGO_PRIN].cond_rgt=[COMPROBA_DETA].cond_rgt "
               "left outer join [LISTPREC_PRIN] on [LISTPREC_PRIN].list_rgt=[COMPROBA_DETA].list_rgt "
               "left outer join [ALMACENE_PRIN] ALMACENE_DEST on ALMACENE_DEST.alma_rgt=[COMPROBA_DETA].alma_rgt_prin "
               "left outer join [ALMACENE_PRIN] ALMACENE_ORIG on ALMACENE_ORIG.alma_rgt=[COMPROBA_DETA].alma_rgt_secu "
               "left outer join [MERCADOS_PRIN] on [MERCADOS_PRIN].merc_rgt=[COMPROBA_PRIN].merc_rgt "
               "left outer join [TRANSPOR_PRIN] on [TRANSPOR_PRIN].tran_rgt=[COMPROBA_DETA].tran_rgt "
               "left outer join [RESPONSA_PRIN] on [RESPONSA_PRIN].resp_rsp=[COMPROBA_DETA].resp_cod "
               "left outer join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_rgt=[COMPROBA_DETA].usua_rgt "
               "where [COMPROBA_PRIN].comp_rgt=%1")
        .arg(Lite_rgt(key));
}

} // namespace

// Loads the print settings of a document and its companion from the single row that
// ConsultaComprobante returns. The section counts take both keys into account as arguments, so
// settings read for one pair should not be reused for another.
PrintSettings Comp_cnf(int key, int companion)
{
    PrintSettings s;
    Recordset rs = Abre_rst(
        QStringLiteral("select * from ->ConsultaComprobante(%1,%2,'I')").arg(Lite_rgt(key), Lite_rgt(companion)));
    // Without a row the caller gets PrintSettings as its own defaults leave it; no field is filled
    // in part.
    if (rs.eof())
        return s;
    s.output = whole(rs, "sali_tcd");
    s.copies = whole(rs, "copi_tcd");
    s.linesPerSheet = whole(rs, "reng_tcd");
    s.printer = rs.text(QStringLiteral("impr_tcd")).trimmed();
    // Both template flags are true for exactly 1; 0, null read as 0, or any other number means
    // false.
    s.ownTemplate = whole(rs, "xlts_tcd") == 1;
    s.storedTemplate = whole(rs, "deta_pln") == 1;
    // From here to the applications, the numbers act as switches in Comp_hoj: a section is queried
    // when its number is above zero. They do not limit the rows, since each query reads to its
    // end.
    s.taxes = whole(rs, "impu_cnt");
    s.characteristics = whole(rs, "cara_cnt");
    s.dueDates = whole(rs, "venc_cnt");
    s.related = whole(rs, "rela_cnt");
    s.articles = whole(rs, "arti_cnt");
    s.values = whole(rs, "valo_cnt");
    s.applications = whole(rs, "apli_cnt");
    // Despite the _cnt ending it shares with the fields above, this one is read as money. Comp_hoj
    // prints it as the last cell of the amounts row.
    s.balance = Valr_mon(rs.field(QStringLiteral("ccte_cnt")));
    return s;
}

// Gives three kinds of answer: nullopt when the query could not be opened, a message for the user
// when printing is refused, and an empty string when it may go ahead. A caller has to test for
// nullopt first, because an empty string means yes here. The query starts from the document type
// and joins the document's detail row to it, so the output and copies check works even when that
// row does not exist.
std::optional<QString> Impr_why(int key, int typeKey)
{
    Recordset rs = Abre_rst(
        QStringLiteral("select [TIPOCOMP_DETA].sali_tcd, [TIPOCOMP_DETA].copi_tcd, [TIPOCOMP_DETA].auto_tcd_impr, "
                       "[COMPROBA_DETA].auto_cod_usua from [TIPOCOMP_DETA] "
                       "left outer join [COMPROBA_DETA] on [COMPROBA_DETA].comp_rgt=%1 "
                       "where [TIPOCOMP_DETA].tcom_rgt=%2")
            .arg(Lite_rgt(key), Lite_rgt(typeKey)));
    if (!rs.isOpen())
        return std::nullopt;
    // The end-of-rows test must come first, so that no field is read without a row. A type with an
    // output but 0 copies is refused just like one with no output.
    if (rs.eof() || whole(rs, "sali_tcd") <= 0 || whole(rs, "copi_tcd") <= 0)
        return QStringLiteral("El Tipo de Comprobante no Tiene Definidas la Salida y las Copias de Impresión !!");
    // Column 3, counting from 0, is auto_cod_usua, so reordering the select list would test the
    // wrong field. The document needs an authorization when the type's flag is not 0, and a null
    // user means none was given. A document without a detail row also yields null through the
    // outer join, and is refused when the flag is set.
    if (whole(rs, "auto_tcd_impr") != 0 && rs.isNull(3))
        return QStringLiteral("El Comprobante Requiere Autorización para su Impresión !!");
    return QString();
}

// Returns the template bytes kept in the type's own detail row. The result is empty both when the
// type has no such row and when the column is null, so a caller cannot tell the two apart.
QByteArray Plan_tip(int typeKey)
{
    Recordset rs = Abre_rst(QStringLiteral("select [TIPOCOMP_DETA].xlts_tcd from [TIPOCOMP_PRIN] inner join "
                                           "[TIPOCOMP_DETA] on [TIPOCOMP_DETA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                                           "where [TIPOCOMP_PRIN].tcom_rgt=%1")
                                .arg(Lite_rgt(typeKey)));
    return rs.eof() ? QByteArray() : rs.field(0).toByteArray();
}

// Returns the template bytes from PLANTILL_PRIN, where the type's detail row only holds the key
// plnt_rgt. The outer join keeps the row when no template is linked, so deta_pln is then null and
// the result is an empty array.
QByteArray Plan_alm(int typeKey)
{
    Recordset rs = Abre_rst(QStringLiteral("select [PLANTILL_PRIN].deta_pln from [TIPOCOMP_PRIN] inner join "
                                           "[TIPOCOMP_DETA] on [TIPOCOMP_DETA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                                           "left outer join [PLANTILL_PRIN] on "
                                           "[PLANTILL_PRIN].plnt_rgt=[TIPOCOMP_DETA].plnt_rgt "
                                           "where [TIPOCOMP_PRIN].tcom_rgt=%1")
                                .arg(Lite_rgt(typeKey)));
    return rs.eof() ? QByteArray() : rs.field(0).toByteArray();
}

// Reads the type's plan_tcd as text rather than bytes. Trimming makes a column of blanks come back
// as an empty string, so one isEmpty test covers it.
QString Plan_tcd(int typeKey)
{
    return Rspt_sql(QStringLiteral("select [TIPOCOMP_DETA].plan_tcd from [TIPOCOMP_PRIN] inner join [TIPOCOMP_DETA] "
                                   "on [TIPOCOMP_DETA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                                   "where [TIPOCOMP_PRIN].tcom_rgt=%1")
                        .arg(Lite_rgt(typeKey)))
        .trimmed();
}

// Counts the sheets a section of `count` rows takes, rounding up so that a part-filled last sheet
// counts as one.
int Pags_sec(int count, int linesPerSheet)
{
    // Caps a sheet at 999 lines: with 1500 set, 1000 rows still take two sheets, (1000 + 998) /
    // 999 = 2.
    const int m = qMin(linesPerSheet, 999);
    // A limit of zero or less means no paging, so the section is one sheet, and the test also
    // keeps the division from a zero divisor. With 20 lines, 45 rows give 64 / 20 = 3 and 40 rows
    // give 59 / 20 = 2. No rows give 19 / 20 = 0 sheets.
    return m <= 0 ? 1 : (count + m - 1) / m;
}

// Collects the data of one printed copy: first the header and amounts from a single row, then each
// section that the settings switch on. The copy number and environment appear just in the first
// header row, while the companion's key matters just for the values and applications. Cells are
// found by position, so the blank and constant ones hold a place and must stay, or the cells after
// them would move.
DocumentSheets Comp_hoj(int key, int companion, const PrintSettings& settings, int copy, const QString& environment,
                        const QString& amountMask)
{
    DocumentSheets out;
    Recordset h = Abre_rst(header(key));
    // When the document is not there, `found` stays unset and the header and amounts are not
    // filled. The sections below do not depend on this branch and still run as the settings say,
    // so callers should look at `found`, not at whether rows came back.
    if (!h.eof()) {
        out.found = true;
        PrintRow first = row(h, {"sucu_com", "comp_com", "tcom_tcm", "nomb_tcm", "punt_com", "nume_com", "fech_com"});
        // Follows the seven document fields with the copy number, two constant "1" cells, the
        // environment and the fiscal field of the point of sale, which makes twelve cells.
        first << QString::number(copy) << QStringLiteral("1") << QStringLiteral("1") << environment
              << text(h, "fisc_pun");
        out.header << first
                   << row(h, {"tent_ten", "enti_ent", "nomb_ent", "fiva_end", "dire_end", "cpos_end", "loca_end",
                              "pcia_end", "nomb_cia", "tele_end", "cuit_end", "inbr_end", "nomb_iva", "entr_end",
                              "mail_end"})
                   << row(h, {"cond_cnd", "nomb_cnd", "list_lis", "nomb_lis", "merc_mer", "nomb_mer"})
                   << row(h, {"alma_alm_prin", "nomb_alm_prin", "alma_alm_secu", "nomb_alm_secu"})
                   << row(h, {"tran_tra", "nomb_tra", "resp_cod", "nomb_rsp", "dire_tra"});
        // Written cell by cell rather than through row(), because the fourth cell, deta_cod, may
        // span several lines and needs its carriage returns removed.
        out.header << PrintRow{text(h, "obse_cod"),    text(h, "usua_usu"),      text(h, "nomb_usu"),
                               oneLine(h, "deta_cod"), text(h, "auto_cod_fech"), text(h, "auto_cod_usua"),
                               text(h, "loca_com")};
        // Eleven cells in fixed places: the second holds a zero Decimal, and the fifth and sixth
        // hold the text "0". The total goes in twice, as a number and then through Impo_let, both
        // from tota_coi, so the two agree. The balance comes from the settings, not from this
        // query.
        out.amounts = {number(h, "subt_coi"),
                       QVariant::fromValue(Decimal()),
                       number(h, "desc_coi_porc"),
                       number(h, "desc_coi_impo"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       number(h, "tota_coi"),
                       Impo_let(Valr_mon(h.field(QStringLiteral("tota_coi")))),
                       text(h, "mone_coi"),
                       number(h, "pari_coi"),
                       QVariant::fromValue(settings.balance)};
        out.mail = h.text(QStringLiteral("mail_end")).trimmed();
        out.typeName = h.text(QStringLiteral("nomb_tcm"));
        out.number = h.text(QStringLiteral("nume_com"));
    }

    // The recordset is declared inside the for statement, as in the sections below, so it is
    // destroyed before the next section opens its own. The inner join leaves out a tax row whose
    // code is not in IMPUESTO_PRIN.
    if (settings.taxes > 0)
        for (Recordset rs =
                 Abre_rst(QStringLiteral("select [COMPROBA_IMPU].impu_coh, [IMPUESTO_PRIN].nomb_imp, "
                                         "[COMPROBA_IMPU].impo_coh_base, [COMPROBA_IMPU].alic_coh, "
                                         "[COMPROBA_IMPU].impo_coh_dete from [COMPROBA_IMPU] inner join "
                                         "[IMPUESTO_PRIN] on [IMPUESTO_PRIN].impu_imp=[COMPROBA_IMPU].impu_coh "
                                         "where [COMPROBA_IMPU].comp_rgt=%1 order by [IMPUESTO_PRIN].impu_imp")
                              .arg(Lite_rgt(key)));
             !rs.eof(); rs.moveNext())
            out.taxes << PrintRow{text(rs, "impu_coh"), text(rs, "nomb_imp"), number(rs, "impo_coh_base"),
                                  number(rs, "alic_coh"), number(rs, "impo_coh_dete")};

    // Sorting first by the code of the characteristic keeps its values together; within one
    // characteristic, oexh_cas decides and the name settles ties.
    if (settings.characteristics > 0)
        for (Recordset rs = Abre_rst(
                 QStringLiteral("select [CARACTER_PRIN].cara_car, [CARACTER_PRIN].nomb_car, [COMPROBA_CARA].scar_rgt, "
                                "[CARACTER_SCAR].nomb_cas, [COMPROBA_CARA].deta_coz from [COMPROBA_CARA] "
                                "inner join [CARACTER_SCAR] on [CARACTER_SCAR].scar_rgt=[COMPROBA_CARA].scar_rgt "
                                "inner join [CARACTER_PRIN] on [CARACTER_PRIN].cara_rgt=[CARACTER_SCAR].cara_rgt "
                                "where [COMPROBA_CARA].comp_rgt=%1 order by [CARACTER_PRIN].cara_car, "
                                "[CARACTER_SCAR].oexh_cas, [CARACTER_SCAR].nomb_cas")
                     .arg(Lite_rgt(key)));
             !rs.eof(); rs.moveNext())
            out.characteristics << row(rs, {"cara_car", "nomb_car", "scar_rgt", "nomb_cas", "deta_coz"});

    // Here the date and amount are turned into text, the amount through the caller's mask, unlike
    // the other sections, which hand amounts over as plain numbers. Changing amountMask therefore
    // affects this section alone.
    if (settings.dueDates > 0)
        for (Recordset rs = Abre_rst(QStringLiteral("select * from [COMPVENC_PRIN] where comp_rgt=%1 order by item_coc")
                                         .arg(Lite_rgt(key)));
             !rs.eof(); rs.moveNext())
            out.dueDates << PrintRow{text(rs, "item_coc"), day(rs.field(QStringLiteral("fech_coc_venc"))),
                                     formatNumber(Valr_dbl(rs.field(QStringLiteral("impo_coc"))), amountMask),
                                     text(rs, "obse_coc")};

    // The type, point of sale and number printed are those of the related document, reached
    // through comp_rgt_rela, not of the one being printed. The first cell is left blank to hold
    // its place.
    if (settings.related > 0)
        for (Recordset rs =
                 Abre_rst(QStringLiteral(
                              "select [COMPRELA_PRIN].item_cor, [COMPRELA_PRIN].tipo_cor_clas, "
                              "[COMPRELA_PRIN].impo_cor_base, [COMPRELA_PRIN].impo_cor_dete, [COMPROBA_PRIN].tcom_com, "
                              "[COMPROBA_PRIN].punt_com, [COMPROBA_PRIN].nume_com, [TIPOCOMP_PRIN].nomb_tcm "
                              "from [COMPRELA_PRIN] inner join [COMPROBA_PRIN] on "
                              "[COMPROBA_PRIN].comp_rgt=[COMPRELA_PRIN].comp_rgt_rela inner join [TIPOCOMP_PRIN] on "
                              "[TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt where [COMPRELA_PRIN].comp_rgt=%1 "
                              "order by [COMPRELA_PRIN].item_cor")
                              .arg(Lite_rgt(key)));
             !rs.eof(); rs.moveNext())
            out.related << PrintRow{QString(),
                                    text(rs, "tcom_com"),
                                    text(rs, "nomb_tcm"),
                                    text(rs, "punt_com"),
                                    text(rs, "nume_com"),
                                    text(rs, "item_cor"),
                                    text(rs, "tipo_cor_clas"),
                                    number(rs, "impo_cor_base"),
                                    number(rs, "impo_cor_dete")};

    // Rows start from the document's article lines. The outer joins keep a line whose article has
    // no detail, family, unit or notes, while the inner join requires the article itself to exist.
    // ARTICULO_PRIN is joined again for the family, whose code and name are renamed arti_fam and
    // nomb_fam so that they do not hide the article's own. The comp_com read here belongs to the
    // related document.
    if (settings.articles > 0)
        for (
            Recordset rs = Abre_rst(
                QStringLiteral(
                    "select [COMPARTI_PRIN].item_coa, [ARTICULO_PRIN].tart_art, [ARTICULO_PRIN].arti_art, "
                    "[COMPARTI_PRIN].part_coa, [ARTICULO_PRIN].nomb_art, [ARTICULO_PRIN].alte_art, "
                    "[COMPARTI_PRIN].cant_coa, [COMPARTI_PRIN].prec_coa, [COMPARTI_PRIN].boni_coa, "
                    "[COMPARTI_PRIN].fech_coa, [COMPARTI_PRIN].iden_coa, [COMPARTI_PRIN].obse_coa, "
                    "[ARTICULO_DETA].adua_ard, [ARTICULO_DETA].desp_ard, [ARTICULO_DETA].pais_ard, "
                    "[ARTICULO_DETA].barr_ard, [ARTICULO_INGE].fech_ari_actu, [ARTICULO_DETA].unid_ard, "
                    "COMPROBA_RELA.comp_com, [CUENTAS_PRIN].cuen_cta, [ARTICULO_DETA].peso_ard_neto, "
                    "[LINEAS_PRIN].line_lin, [LINEAS_PRIN].nomb_lin, FAMILIAS_TEMP.arti_art as arti_fam, "
                    "FAMILIAS_TEMP.nomb_art as nomb_fam, [CATEIMPO_PRIN].ctim_cti, [ARTICULO_UNID].chas_aru, "
                    "[ARTICULO_UNID].moto_aru, [ARTICULO_UNID].mode_aru, [ARTICULO_OBSE].deta_aro "
                    "from [COMPROBA_PRIN] inner join [COMPARTI_PRIN] on [COMPARTI_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt "
                    "left outer join [COMPRELA_ARTI] on [COMPRELA_ARTI].comp_rgt=[COMPARTI_PRIN].comp_rgt "
                    "and [COMPRELA_ARTI].item_col=[COMPARTI_PRIN].item_coa "
                    "left outer join [COMPROBA_PRIN] COMPROBA_RELA on "
                    "COMPROBA_RELA.comp_rgt=[COMPRELA_ARTI].comp_rgt_rela "
                    "inner join [ARTICULO_PRIN] on [ARTICULO_PRIN].arti_rgt=[COMPARTI_PRIN].arti_rgt "
                    "left outer join [ARTICULO_DETA] on [ARTICULO_DETA].arti_rgt=[COMPARTI_PRIN].arti_rgt "
                    "left outer join [ARTICULO_INGE] on [ARTICULO_INGE].arti_rgt=[COMPARTI_PRIN].arti_rgt "
                    "left outer join [ARTICULO_UNID] on [ARTICULO_UNID].arti_rgt=[COMPARTI_PRIN].arti_rgt "
                    "left outer join [ARTICULO_OBSE] on [ARTICULO_OBSE].arti_rgt=[COMPARTI_PRIN].arti_rgt "
                    "left outer join [ARTICULO_PRIN] FAMILIAS_TEMP on FAMILIAS_TEMP.arti_rgt=[ARTICULO_DETA].arti_rgt_fami "
                    "left outer join [LINEAS_PRIN] on [LINEAS_PRIN].line_rgt=[ARTICULO_DETA].line_rgt "
                    "left outer join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[COMPARTI_PRIN].cuen_rgt "
                    "left outer join [CATEIMPO_PRIN] on [CATEIMPO_PRIN].ctim_rgt=[COMPARTI_PRIN].ctim_rgt "
                    "where [COMPROBA_PRIN].comp_rgt=%1 order by [COMPARTI_PRIN].item_coa")
                    .arg(Lite_rgt(key)));
            !rs.eof(); rs.moveNext()) {
            // An article of type "ESC" prints with its code cell empty but keeps its name,
            // quantity and price. The type is trimmed before comparing, so padding from a
            // fixed-width column does not defeat the match.
            const bool free = rs.text(QStringLiteral("tart_art")).trimmed() == QLatin1String("ESC");
            out.articles << PrintRow{
                text(rs, "item_coa"),
                text(rs, "tart_art"),
                free ? QString() : text(rs, "arti_art").toString(),
                text(rs, "part_coa"),
                text(rs, "nomb_art"),
                text(rs, "alte_art"),
                number(rs, "cant_coa"),
                number(rs, "prec_coa"),
                number(rs, "boni_coa"),
                text(rs, "fech_coa"),
                text(rs, "iden_coa"),
                text(rs, "obse_coa"),
                QString(),
                text(rs, "adua_ard"),
                text(rs, "desp_ard"),
                text(rs, "pais_ard"),
                text(rs, "barr_ard"),
                text(rs, "fech_ari_actu"),
                text(rs, "unid_ard"),
                text(rs, "comp_com"),
                text(rs, "cuen_cta"),
                regionalText(QVariant::fromValue(Valr_dbl(rs.field(QStringLiteral("peso_ard_neto"))))),
                text(rs, "line_lin"),
                text(rs, "nomb_lin"),
                text(rs, "arti_fam"),
                text(rs, "nomb_fam"),
                text(rs, "ctim_cti"),
                text(rs, "chas_aru"),
                text(rs, "moto_aru"),
                text(rs, "mode_aru"),
                oneLine(rs, "deta_aro")};
        }

    // Takes in the values of both the document and its companion. They are sorted by item number
    // alone, so the two sets can interleave: with items 1 and 2 in each, both 1s come before both
    // 2s.
    if (settings.values > 0)
        for (Recordset rs =
                 Abre_rst(QStringLiteral("select [COMPVALO_PRIN].item_cov, [COMPVALO_PRIN].movi_cov, "
                                         "VALORES_VIEW.* from [COMPVALO_PRIN] inner join VALORES_VIEW on "
                                         "VALORES_VIEW.valo_rgx=[COMPVALO_PRIN].valo_rgt "
                                         "where [COMPVALO_PRIN].comp_rgt in %1 order by [COMPVALO_PRIN].item_cov")
                              .arg(keys(key, companion)));
             !rs.eof(); rs.moveNext())
            out.values << PrintRow{text(rs, "item_cov"),   text(rs, "movi_cov"),   text(rs, "tval_tvl"),
                                   text(rs, "enti_ent"),   text(rs, "nomb_ent"),   text(rs, "nume_val"),
                                   text(rs, "mone_vad"),   number(rs, "impo_vad"), text(rs, "fech_vad"),
                                   number(rs, "clea_vad"), text(rs, "obse_vad"),   text(rs, "valo_rgx")};

    // Covers both documents, like the values. The due date is joined on the applied document's key
    // and its item number together, since the item number alone repeats across documents. Being an
    // outer join, it keeps an application with no matching due date and leaves that date and
    // remark blank.
    if (settings.applications > 0)
        for (Recordset rs = Abre_rst(
                 QStringLiteral("select [COMPRELA_VENC].item_cow, [COMPRELA_VENC].item_cow_rela, "
                                "[COMPRELA_VENC].impo_cow, [COMPROBA_PRIN].tcom_com, [COMPROBA_PRIN].punt_com, "
                                "[COMPROBA_PRIN].nume_com, [COMPROBA_PRIN].fech_com, [TIPOCOMP_PRIN].ccte_tcm, "
                                "[TIPOCOMP_PRIN].nomb_tcm, [COMPVENC_PRIN].fech_coc_venc, [COMPVENC_PRIN].obse_coc "
                                "from [COMPRELA_VENC] inner join [COMPROBA_PRIN] on "
                                "[COMPROBA_PRIN].comp_rgt=[COMPRELA_VENC].comp_rgt_rela inner join [TIPOCOMP_PRIN] on "
                                "[TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt left outer join [COMPVENC_PRIN] on "
                                "[COMPVENC_PRIN].comp_rgt=[COMPRELA_VENC].comp_rgt_rela and "
                                "[COMPVENC_PRIN].item_coc=[COMPRELA_VENC].item_cow_rela "
                                "where [COMPRELA_VENC].comp_rgt in %1 order by [COMPRELA_VENC].item_cow")
                     .arg(keys(key, companion)));
             !rs.eof(); rs.moveNext()) {
            // The sign of the applied document's type picks the column: an amount of 150 goes in
            // the first of the two amount cells for 1 and in the second for -1, the other being
            // blank. With any other sign both stay blank, though the row is still printed.
            const int sign = whole(rs, "ccte_tcm");
            const QVariant amount = number(rs, "impo_cow");
            out.applications << PrintRow{QString(),
                                         text(rs, "tcom_com"),
                                         text(rs, "nomb_tcm"),
                                         text(rs, "punt_com"),
                                         text(rs, "nume_com"),
                                         text(rs, "item_cow_rela"),
                                         text(rs, "fech_coc_venc"),
                                         sign == 1 ? amount : QVariant(QString()),
                                         sign == -1 ? amount : QVariant(QString()),
                                         text(rs, "obse_coc"),
                                         text(rs, "fech_com")};
        }
    return out;
}

} // namespace velmor
