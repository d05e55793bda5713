/*
 * Builds the document types of a new environment and what hangs on them: states, numerators,
 * settings, relations, entity types and liquidation types. Keys differ between the reference and
 * the environment, so Inco_tcm and linkSettings turn a reference key into the row's code and the
 * code into the new key; a key without a counterpart becomes Null. Inco_ecm and the tax categories
 * must be in place before Inco_tcm, and the document types before Inco_tli. The Enla_ functions
 * run last, each after the rows it points to are written, and fill columns that Inco_tcm left
 * Null.
 */
#include "admin/logic/seed_documents.h"

#include "admin/logic/seedcopy.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QStringList>

namespace velmor {

namespace {

// Compared as text with the result of SeedKeys::lit, so the spelling must be the one lit gives for
// a key that has no counterpart; another spelling would let unmatched rows through to the
// statements.
const QString Null = QStringLiteral("Null");

// These three return finished SQL literals that are concatenated straight into statements. Don't
// quote their results again, and don't compare them with plain values: Inco_tcm reads punt_tcm
// from the field itself for that reason.
QString txt(const Recordset& rs, const char* column) { return Lite_var(rs.field(QLatin1String(column))); }
QString num(const Recordset& rs, const char* column) { return Lite_num(rs.field(QLatin1String(column))); }
QString rgt(const Recordset& rs, const char* column) { return Lite_rgt(rs.field(QLatin1String(column))); }

// The values separated by ",".
QString list(const QStringList& values) { return values.join(QLatin1Char(',')); }

constexpr SeedForm Text = SeedForm::Text;
constexpr SeedForm Number = SeedForm::Number;

// Sets a key column of the document types' settings (`settings`, one row per type) to the
// rows a later phase wrote: the reference settings name a row of `table` by the reference's
// key, which gives its code, and the environment's row of that code gives the key. A type
// the copy left out, and a key naming nothing, leave the column Null. `also` is set with it.
bool linkSettings(const QString& settings, const QString& column, const QString& table, const QString& key,
                  const QString& code, SeedForm codeForm, const QString& also = QString())
{
    // Without document types nothing names these rows.
    QString types;
    // The count arrives as text, hence the comparison with "0" below. Finding no types counts as
    // success, so a phase that calls an Enla_ function can go on in an environment without
    // document types.
    if (!Seed_fnd(QStringLiteral("select count(*) from [TIPOCOMP_PRIN]"), types))
        return false;
    if (types == QLatin1String("0"))
        return true;
    // Two translations are needed for each settings row: `type` finds the document type that owns
    // it and `target` the row it names. Both maps are complete before the first update, and a
    // failure in either one ends the function with nothing changed.
    SeedKeys type, target;
    if (!Seed_map(type, QStringLiteral("TIPOCOMP_PRIN"), QStringLiteral("tcom_rgt"), QStringLiteral("tcom_tcm"))
        || !Seed_map(target, table, key, code, codeForm))
        return false;
    // Walks the reference's settings, not the environment's. A row without an owner or a target
    // answers true, which keeps a missing counterpart from being taken for a failed statement.
    return Seed_rows(settings, {QStringLiteral("tcom_rgt"), column}, [&](const Recordset& rs) {
        const QString owner = type.lit(rs.field(QStringLiteral("tcom_rgt")));
        const QString value = target.lit(rs.field(column));
        if (owner == Null || value == Null)
            return true;
        // `also` is appended right after the value, so it must bring its own leading comma. With a
        // new condition key 7 and a new type key 3, Enla_cnd produces: update [TIPOCOMP_DETA] set
        // cond_rgt=7,cond_tcd_forz=1 where [TIPOCOMP_DETA].tcom_rgt=3.
        return Grab_sql(QStringLiteral("update [") + settings + QStringLiteral("] set ") + column + QLatin1Char('=')
                        + value + also + QStringLiteral(" where [") + settings + QStringLiteral("].tcom_rgt=") + owner);
    });
}

} // namespace

bool Inco_ecm()
{
    // rest_ecm is not read from the reference but written as 0 in every row. Although the rows
    // follow the order of the reference keys, nothing relies on the new keys being equal to the
    // old ones: Inco_tcm finds states through ecmp_ecm.
    return Seed_copy(QStringLiteral("ESTACOMP_PRIN"),
                     {{"ecmp_ecm", Text},
                      {"nomb_ecm", Text},
                      {"orde_ecm", Number},
                      {"comp_ecm", Number},
                      {"fina_ecm", Number},
                      {"impr_ecm", Number},
                      {"rest_ecm", SeedForm::Constant, "0"}},
                     QStringLiteral("ecmp_rgt"));
}

bool Inco_num()
{
    // These rows don't come from the reference, and their counters start at 0. The codes matter to
    // other stages: Inco_ten writes each entity type's own code as the name of its numerator, so a
    // code changed here must still match its entity type.
    return Seed_fix(QStringLiteral("NUMERADO_PRIN"), QStringLiteral("nume_num, nomb_num, ulti_num"),
                    {{"VAL", "VALORES (ZERN)", 0},
                     {"ESC", "ESCRITOS (ZERN)", 0},
                     {"CLI", "CLIENTES", 0},
                     {"PRO", "PROVEEDORES", 0},
                     {"CLP", "CLIENTES POTENCIALES", 0},
                     {"DES", "DESTINOS", 0},
                     {"REM", "REMITENTES", 0}});
}

bool Inco_tcm()
{
    // Keys the settings hold. States and tax categories are seeded already and are found by
    // code. Assignments, payment conditions, articles and the stock state do not exist yet:
    // their keys stay Null here and are linked by the phases that write those rows
    // (Enla_afe, Enla_eex, Enla_cnd, Enla_art). Warehouses have no reference rows: their keys
    // name the environment's own fixed warehouses and are kept.
    SeedKeys states, categories;
    // Both maps are read once, ahead of the loops. A category that can't be matched leaves
    // ctim_rgt Null in the detail settings, but doesn't stop the type from being copied.
    if (!Seed_map(states, QStringLiteral("ESTACOMP_PRIN"), QStringLiteral("ecmp_rgt"), QStringLiteral("ecmp_ecm"))
        || !Seed_map(categories, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("ctim_rgt"),
                     QStringLiteral("ctim_cti")))
        return false;

    // The reference key of every type copied, and its new key.
    SeedKeys types;
    // The join brings four columns called tcom_rgt, so the type's own key is also selected as
    // tcom_ori to be read without ambiguity. The joins are inner: a type that lacks its row in any
    // of the three settings tables does not appear here, is not copied, and takes its relations,
    // states and VAT conditions with it.
    Recordset rs = Seed_qry(
        QStringLiteral("select [TIPOCOMP_PRIN].tcom_rgt as tcom_ori, * from (([TIPOCOMP_PRIN] ")
            + QStringLiteral("inner join [TIPOCOMP_DETA] on [TIPOCOMP_DETA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt) ")
            + QStringLiteral("inner join [TIPOCOMP_CONT] on [TIPOCOMP_CONT].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt) ")
            + QStringLiteral("inner join [TIPOCOMP_EXIS] on [TIPOCOMP_EXIS].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt"),
        QStringLiteral("TIPOCOMP_PRIN (con TIPOCOMP_DETA, TIPOCOMP_CONT y TIPOCOMP_EXIS)"),
        {"tcom_ori",      "tcom_tcm",      "nomb_tcm",      "atcm_tcm", "ccte_tcm",      "cont_tcm_infl",
         "banc_tcm_infl", "punt_tcm",      "tart_tcd",      "arti_rgt", "tart_tcd_omis", "cond_rgt",
         "ctim_rgt",      "tipo_tcd_movi", "dife_tcd_arti", "afec_rgt", "tasi_tcc",      "exis_tcx",
         "alma_rgt_prin", "alma_rgt_secu", "sali_tcd",      "copi_tcd", "reng_tcd",      "plan_tcd"});
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = txt(rs, "tcom_tcm");
        // Each type gets a numerator under its own code, starting at 0. It is inserted ahead of
        // the type because nume_tcm refers to it by that code further down.
        if (!Grab_sql(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values (") + code
                      + QStringLiteral(",") + txt(rs, "nomb_tcm") + QStringLiteral(",0)")))
            return false;
        // Only the code is inserted. The three settings tables are updated below and never
        // inserted into, so their rows for this type must exist as soon as this statement is done;
        // an update that finds no row changes nothing and reports no error.
        if (!Grab_sql(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm) values (") + code + QStringLiteral(")")))
            return false;
        QString key;
        // The database assigns the key, so it is read back through the code. This needs tcom_tcm
        // to be unique in the environment, otherwise the settings of one type could land on
        // another.
        if (!Seed_fnd(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where [TIPOCOMP_PRIN].tcom_tcm=") + code,
                      key))
            return false;
        const QString K = Lite_rgt(key);
        // Filled as the types are written, so it holds exactly the copied ones. The loops after
        // this one depend on that: a type missing here translates to Null and its row is skipped.
        types.keys.insert(rgt(rs, "tcom_ori"), key);

        // Only the exact text "S" turns on emis_tcm. Any other content, an empty or null field
        // included, gives 0.
        const bool numbered = rs.field(QStringLiteral("punt_tcm")).toString() == QLatin1String("S");
        // alte_tcm keeps the key the type had in the reference, while nume_tcm receives the type's
        // code and so ties it to the numerator inserted above.
        if (!Grab_sql(QStringLiteral("update [TIPOCOMP_PRIN] set alte_tcm=") + txt(rs, "tcom_ori")
                      + QStringLiteral(",atcm_tcm=") + txt(rs, "atcm_tcm")
                      + QStringLiteral(",fide_tcm=0,ccrd_tcm=0,rest_tcm=0") + QStringLiteral(",ccte_tcm=")
                      + num(rs, "ccte_tcm") + QStringLiteral(",cont_tcm_infl=") + num(rs, "cont_tcm_infl")
                      + QStringLiteral(",banc_tcm_infl=") + num(rs, "banc_tcm_infl") + QStringLiteral(",emis_tcm=")
                      + (numbered ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(",nomb_tcm=")
                      + txt(rs, "nomb_tcm") + QStringLiteral(",nume_tcm=") + code
                      + QStringLiteral(" where [TIPOCOMP_PRIN].tcom_rgt=") + K))
            return false;
        // Of the three keys in this statement only ctim_rgt can be resolved now, through
        // `categories`. arti_rgt and cond_rgt are set to Null explicitly, so that no reference key
        // is mistaken for one of this environment.
        if (!Grab_sql(QStringLiteral("update [TIPOCOMP_DETA] set tart_tcd=") + txt(rs, "tart_tcd")
                      + QStringLiteral(",arti_rgt=Null,tart_tcd_omis=") + txt(rs, "tart_tcd_omis")
                      + QStringLiteral(",cond_rgt=Null,ctim_rgt=")
                      + categories.lit(rs.field(QStringLiteral("ctim_rgt"))) + QStringLiteral(",tipo_tcd_movi=")
                      + txt(rs, "tipo_tcd_movi") + QStringLiteral(",estr_tcd_arti=0")
                      + QStringLiteral(",dife_tcd_arti=") + num(rs, "dife_tcd_arti")
                      + QStringLiteral(",enti_tcd_arti=0,maxi_tcd_arti=9999,omis_tcd_arti=0,auto_tcd_arti=0"
                                       ",pend_tcd_arti=1,copi_tcd=")
                      + num(rs, "copi_tcd") + QStringLiteral(",sali_tcd=") + num(rs, "sali_tcd")
                      + QStringLiteral(",reng_tcd=") + num(rs, "reng_tcd") + QStringLiteral(",plan_tcd=")
                      + txt(rs, "plan_tcd") + QStringLiteral(" where [TIPOCOMP_DETA].tcom_rgt=") + K))
            return false;
        // tasi_tcc goes over as the value it has in the reference, with no key to translate; only
        // the assignment has to wait for its own phase.
        if (!Grab_sql(QStringLiteral("update [TIPOCOMP_CONT] set afec_rgt=Null,tasi_tcc=") + txt(rs, "tasi_tcc")
                      + QStringLiteral(" where [TIPOCOMP_CONT].tcom_rgt=") + K))
            return false;
        if (!Grab_sql(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx=") + num(rs, "exis_tcx")
                      + QStringLiteral(",eexi_rgt_prin=Null") + QStringLiteral(",alma_rgt_prin=")
                      + rgt(rs, "alma_rgt_prin") + QStringLiteral(",eexi_rgt_secu=Null")
                      + QStringLiteral(",alma_rgt_secu=") + rgt(rs, "alma_rgt_secu")
                      + QStringLiteral(",enab_tcx_prin=1,enab_tcx_secu=1,traz_tcx=0,traz_tcx_ingr=0,ubic_tcx=0")
                      + QStringLiteral(" where [TIPOCOMP_EXIS].tcom_rgt=") + K))
            return false;
    }
    // The payment condition is forced where one is linked (Enla_cnd).
    if (!Grab_sql(
            QStringLiteral("update [TIPOCOMP_DETA] set ival_tcd=0,cond_tcd_forz=0,list_tcd_forz=0,list_tcd_enab=1,"
                           "auto_tcd_impr=0,pend_tcd_arti=1,impo_tcd_maxi=999999,impo_tcd_mini=0")))
        return false;

    // Relations between two copied types, with the flags their form writes as 0 when unticked.
    rs = Seed_rst(QStringLiteral("TIPOCOMP_RELA"),
                  {"tcom_rgt", "tcom_rgt_rela", "obli_tcr", "requ_tcr_auto", "pend_tcr_arti", "pend_tcr_infl",
                   "pega_tcr", "punt_tcr", "enti_tcr", "ecmp_rgt_rela", "tras_tcr_cant", "tras_tcr_prec", "rest_tcr"});
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        // Both ends must have been copied. If the reference relates 12 to 15 and only 12 has a new
        // key, b is Null and the relation is dropped without an error.
        const QString a = types.lit(rs.field(QStringLiteral("tcom_rgt")));
        const QString b = types.lit(rs.field(QStringLiteral("tcom_rgt_rela")));
        if (a == Null || b == Null)
            continue;
        // Values match the column list by position, eighteen of each, so a column added to one
        // must be added at the same place in the other. An unmatched ecmp_rgt_rela is written as
        // Null and the relation is kept, whereas an admitted state without a counterpart drops its
        // whole row.
        if (!Grab_sql(
                QStringLiteral("insert into [TIPOCOMP_RELA] (tcom_rgt, tcom_rgt_rela, obli_tcr, obli_tcr_exis, "
                               "requ_tcr_auto, pend_tcr_arti, pend_tcr_infl, pega_tcr, punt_tcr, enti_tcr, "
                               "ecmp_rgt_rela, tras_tcr_cant, tras_tcr_prec, inhi_tcr_exis, agre_tcr_rela, rest_tcr, "
                               "orde_tcr, tras_tcr_valo) values (")
                + list({a, b, num(rs, "obli_tcr"), QStringLiteral("0"), num(rs, "requ_tcr_auto"),
                        num(rs, "pend_tcr_arti"), num(rs, "pend_tcr_infl"), num(rs, "pega_tcr"), num(rs, "punt_tcr"),
                        num(rs, "enti_tcr"), states.lit(rs.field(QStringLiteral("ecmp_rgt_rela"))),
                        num(rs, "tras_tcr_cant"), num(rs, "tras_tcr_prec"), QStringLiteral("0"), QStringLiteral("0"),
                        txt(rs, "rest_tcr"), QStringLiteral("0"), QStringLiteral("0")})
                + QStringLiteral(")")))
            return false;
    }

    // Admitted states and VAT conditions need their type (and the state) in the environment:
    // rows of types the copy left out have nothing to hang on and are passed over.
    rs = Seed_rst(QStringLiteral("TIPOCOMP_ESTA"), {"tcom_rgt", "ecmp_rgt"});
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString a = types.lit(rs.field(QStringLiteral("tcom_rgt")));
        const QString state = states.lit(rs.field(QStringLiteral("ecmp_rgt")));
        if (a == Null || state == Null)
            continue;
        if (!Grab_sql(QStringLiteral("insert into [TIPOCOMP_ESTA] (tcom_rgt, ecmp_rgt) values (") + a
                      + QStringLiteral(",") + state + QStringLiteral(")")))
            return false;
    }

    rs = Seed_rst(QStringLiteral("TIPOCOMP_CIVA"), {"tcom_rgt", "civa_tci", "omis_tci"});
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        // The VAT condition is stored by its own value and not by a key, so the type is the only
        // thing to translate.
        const QString a = types.lit(rs.field(QStringLiteral("tcom_rgt")));
        if (a == Null)
            continue;
        if (!Grab_sql(QStringLiteral("insert into [TIPOCOMP_CIVA] (tcom_rgt, civa_tci, omis_tci) values (")
                      + list({a, txt(rs, "civa_tci"), num(rs, "omis_tci")}) + QStringLiteral(")")))
            return false;
    }
    return true;
}

bool Inco_ten()
{
    // The third item of nume_ten names the column it is read from: tent_ten fills both columns. A
    // type "CLI" therefore gets "CLI" as its numerator, one of the rows Inco_num writes.
    return Seed_copy(QStringLiteral("TIPOENTI_PRIN"), {{"tent_ten", Text},
                                                       {"nomb_ten", Text},
                                                       {"nume_ten", Text, "tent_ten"},
                                                       {"ccte_ten", Number},
                                                       {"audi_ten", SeedForm::Constant, "0"}});
}

// Copies the types first, then their columns and then the taxes of each column, stopping at the
// first failure. The document types must already exist, because the last step looks up their new
// keys.
bool Inco_tli()
{
    // The column number goes as quoted text, which the database reads as its number; the rate
    // mark is 1 or Null, the form in which the liquidation settings store it.
    if (!Seed_copy(QStringLiteral("TIPOLIQI_PRIN"), {{"tlqi_tli", Text},
                                                     {"nomb_tli", Text},
                                                     {"acot_tli", Number},
                                                     {"nume_tli", Text},
                                                     {"reng_tli", Number},
                                                     {"plnt_tli", Text},
                                                     {"obse_tli", Text}})
        || !Seed_copy(QStringLiteral("TIPOLIQI_COLU"), {{"tlqi_tlc", Text},
                                                        {"colu_tlc", Text},
                                                        {"nomb_tlc", Text},
                                                        {"anch_tlc", Number},
                                                        {"inde_tlc", SeedForm::Key}})
        || !Seed_copy(
            QStringLiteral("TIPOLIQI_IMPU"),
            {{"tlqi_tlm", Text}, {"colu_tlm", Text}, {"secu_tlm", Text}, {"impu_tlm", Text}, {"cori_tlm", Text}}))
        return false;

    // The reference names the document type by its code; a code with no type here is passed over.
    Recordset rs = Seed_rst(QStringLiteral("TIPOLIQI_TCOM"), {"tlqi_tlt", "tcom_tlt", "acti_tlt"});
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        QString key;
        // Two outcomes are kept apart: false means that the query failed and ends the seeding,
        // while true with an empty key means that no type has this code.
        if (!Seed_fnd(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm=") + txt(rs, "tcom_tlt"),
                      key))
            return false;
        if (key.isEmpty())
            continue;
        // The reference's tcom_tlt is a code but the environment's column is tcom_rgt, so the key
        // just found is written in its place.
        if (!Grab_sql(QStringLiteral("insert into [TIPOLIQI_TCOM] (tlqi_tlt, tcom_rgt, acti_tlt) values (")
                      + list({txt(rs, "tlqi_tlt"), Lite_rgt(key), num(rs, "acti_tlt")}) + QStringLiteral(")")))
            return false;
    }
    return true;
}

// Finds assignments by afec_afe, so it must run after AFECTACI_PRIN is filled. Types whose
// reference settings name no assignment keep the Null from Inco_tcm.
bool Enla_afe()
{
    return linkSettings(QStringLiteral("TIPOCOMP_CONT"), QStringLiteral("afec_rgt"), QStringLiteral("AFECTACI_PRIN"),
                        QStringLiteral("afec_rgt"), QStringLiteral("afec_afe"), Text);
}

// The force mark travels in the same update as the condition, so a type without a condition keeps
// cond_tcd_forz=0. It has to run after Inco_tcm, whose closing update sets that mark to 0 on every
// row.
bool Enla_cnd()
{
    return linkSettings(QStringLiteral("TIPOCOMP_DETA"), QStringLiteral("cond_rgt"), QStringLiteral("CONDPAGO_PRIN"),
                        QStringLiteral("cond_rgt"), QStringLiteral("cond_cnd"), Text,
                        QStringLiteral(",cond_tcd_forz=1"));
}

bool Enla_art()
{
    // Articles are stored under their normalised code.
    return linkSettings(QStringLiteral("TIPOCOMP_DETA"), QStringLiteral("arti_rgt"), QStringLiteral("ARTICULO_PRIN"),
                        QStringLiteral("arti_rgt"), QStringLiteral("arti_art"), SeedForm::Norm);
}

// Needs no reference row: one statement covers the stock settings of all types. If ESTAEXIS_PRIN
// has no state 'R' yet, the subqueries yield Null and the statement still succeeds, so the stock
// state must be written first.
bool Enla_eex()
{
    return Grab_sql(QStringLiteral("update [TIPOCOMP_EXIS] set "
                                   "eexi_rgt_prin=(select eexi_rgt from [ESTAEXIS_PRIN] where eexi_eex='R'),"
                                   "eexi_rgt_secu=(select eexi_rgt from [ESTAEXIS_PRIN] where eexi_eex='R')"));
}

} // namespace velmor
