/*
 * Fills the values, article types and document areas of a new environment from the reference and
 * from a few fixed rules. Each reference table is read through a recordset and its rows are
 * written one at a time, typically as an insert of the code and an update that finds the row again
 * by it. Row numbers of the reference are not reused: links are resolved through codes to the keys
 * the environment assigned. Many steps rely on rows of earlier ones, above all the document types
 * and tax categories, so the order in the seed functions has to be kept. The first failure returns
 * false and skips the rest.
 */
#include "admin/logic/seed_values.h"

#include "admin/logic/seed_documents.h"
#include "admin/logic/seedcopy.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace velmor {

namespace {

// Both helpers return an SQL literal ready to be joined into a statement, not the raw field value,
// so the result must not be quoted again. The column has to be among those the recordset was
// opened with.
QString text(const Recordset& rs, const char* column) { return Lite_var(rs.field(QLatin1String(column))); }
QString number(const Recordset& rs, const char* column) { return Lite_num(rs.field(QLatin1String(column))); }

} // namespace

// The states go in first because the statements look up their keys by code. The document types
// must already exist too: the updates and insert-selects work from the rows of TIPOCOMP_DETA, and
// with none there they would write nothing and still succeed.
bool Inco_evl()
{
    if (!Seed_fix(QStringLiteral("ESTAVALO_PRIN"), QStringLiteral("eval_evl, nomb_evl"),
                  {{"C", "EN CARTERA"},
                   {"T", "EN TRANSITO"},
                   {"E", "ENTREGADO"},
                   {"Q", "EN CHEQUERA"},
                   {"R", "RECHAZADO"},
                   {"X", "PENDIENTE DE ASIGNAR"}}))
        return false;

    // The states a value takes follow the type's value movement; bank ingress moves values
    // without one of its own.
    static const char* const statements[] = {
        "update [TIPOCOMP_DETA] set eval_rgt_ingr=(select eval_rgt from [ESTAVALO_PRIN] where eval_evl='C'), "
        "eval_rgt_egre=(select eval_rgt from [ESTAVALO_PRIN] where eval_evl='E') "
        "where tipo_tcd_movi is not Null or tcom_rgt in (select tcom_rgt from [TIPOCOMP_PRIN] where atcm_tcm in ('INB'))",
        "update [TIPOCOMP_DETA] set eval_rgt_pasa=(select eval_rgt from [ESTAVALO_PRIN] where eval_evl='C') "
        "where tipo_tcd_movi='P'",
        "insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) "
        "select tcom_rgt, -1, (select eval_rgt from [ESTAVALO_PRIN] where eval_evl='C') from [TIPOCOMP_DETA] "
        "where tipo_tcd_movi is not Null and tipo_tcd_movi<>'P'",
        "insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) "
        "select tcom_rgt, 0, (select eval_rgt from [ESTAVALO_PRIN] where eval_evl='C') from [TIPOCOMP_DETA] "
        "where tipo_tcd_movi='P'",
        "insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) "
        "select tcom_rgt, 1, (select eval_rgt from [ESTAVALO_PRIN] where eval_evl='E') from [TIPOCOMP_DETA] "
        "where tipo_tcd_movi is not Null and tipo_tcd_movi<>'P'",
        "insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) "
        "select tcom_rgt, 1, (select eval_rgt from [ESTAVALO_PRIN] where eval_evl='Q') from [TIPOCOMP_DETA] "
        "where tcom_rgt in (select tcom_rgt from [TIPOCOMP_PRIN] where atcm_tcm='EVB')",
    };
    // A type with movement 'P' ends with C on ingress, E on egress, C on passing and one
    // TIPOCOMP_EVAL row (0, C). Any other movement gives the same ingress and egress states and
    // the rows (-1, C) and (1, E). An 'INB' type without movement gets just the two states. An
    // 'EVB' type gets (1, Q) in addition to whatever its movement gave it.
    for (const char* sql : statements)
        if (!Grab_sql(QString::fromUtf8(sql)))
            return false;
    return true;
}

// The reference's afec_rgt only sets the reading order and is not written, so the environment
// numbers the rows itself, in the same sequence.
bool Inco_afe()
{
    // The document types name their assignment; Enla_afe links it once these rows exist.
    return Seed_rows(
        QStringLiteral("AFECTACI_PRIN"), {"afec_rgt", "afec_afe", "nomb_afe"},
        [](const Recordset& rs) {
            return Grab_sql(QStringLiteral("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values (")
                            + text(rs, "afec_afe") + QStringLiteral(", ") + text(rs, "nomb_afe") + QStringLiteral(")"));
        },
        QStringLiteral("afec_rgt"));
}

// The insert carries tval_tvl and nume_tvl, and the update fills in the remaining columns.
// ccrd_tvl, rest_tvl and gcmp_tvl are not read from the reference but start at 0 for every type.
bool Inco_tvl()
{
    Recordset rs = Seed_rst(QStringLiteral("TIPOVALO_PRIN"),
                            {"tval_tvl", "nume_tvl", "nomb_tvl", "alte_tvl", "tent_tvl", "caja_tvl", "nume_tvl_soli",
                             "fech_tvl_soli", "clea_tvl_soli", "cuot_tvl_soli"});
    // A recordset that did not open is a failure. One that opened without rows is not: the loop is
    // skipped and the function returns true.
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        // Kept as a literal because it serves twice, as the inserted value and as the key of the
        // update, so each code must appear once in the table.
        const QString code = text(rs, "tval_tvl");
        if (!Grab_sql(QStringLiteral("insert into [TIPOVALO_PRIN] (tval_tvl, nume_tvl) values (") + code
                      + QStringLiteral(", ") + text(rs, "nume_tvl") + QStringLiteral(")")))
            return false;
        if (!Grab_sql(QStringLiteral("update [TIPOVALO_PRIN] set nomb_tvl=") + text(rs, "nomb_tvl")
                      + QStringLiteral(", alte_tvl=") + text(rs, "alte_tvl") + QStringLiteral(", tent_tvl=")
                      + text(rs, "tent_tvl") + QStringLiteral(", caja_tvl=") + number(rs, "caja_tvl")
                      + QStringLiteral(", ccrd_tvl=0") + QStringLiteral(", nume_tvl_soli=")
                      + number(rs, "nume_tvl_soli") + QStringLiteral(", fech_tvl_soli=") + number(rs, "fech_tvl_soli")
                      + QStringLiteral(", clea_tvl_soli=") + number(rs, "clea_tvl_soli")
                      + QStringLiteral(", cuot_tvl_soli=") + number(rs, "cuot_tvl_soli")
                      + QStringLiteral(", rest_tvl=0, gcmp_tvl=0 where [TIPOVALO_PRIN].tval_tvl=") + code))
            return false;
    }
    return true;
}

// Inco_evl() needs the document types in place before this runs, and Enla_afe() must follow
// Inco_afe(), whose rows it links to those types. The && chain stops at the first that fails.
bool seedValues() { return Inco_evl() && Inco_afe() && Enla_afe() && Inco_tvl(); }

// Besides the copied columns, tracing and the three area flags for purchase, production and sale
// start at 0, whatever the reference holds. rest_tar is set for the whole table at the end.
bool Inco_tar()
{
    // Article types name their tax category by the reference's key; the environment numbered
    // its categories itself, so the key is carried over through the category's code.
    SeedKeys category;
    // The whole translation is loaded once, before the loop, so the tax categories must have been
    // written by then. Inside the loop category.lit() only turns the reference's number into the
    // literal of the environment's key.
    if (!Seed_map(category, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("ctim_rgt"), QStringLiteral("ctim_cti")))
        return false;
    Recordset rs = Seed_rst(QStringLiteral("TIPOARTI_PRIN"),
                            {"tart_tar", "area_tar", "alte_tar", "ctim_rgt", "nume_tar", "nomb_tar", "exis_tar"});
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = text(rs, "tart_tar");
        if (!Grab_sql(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar) values (") + code + QStringLiteral(")")))
            return false;
        // ctim_rgt is the one column here that cannot be copied as read: the same number may
        // belong to another category in the environment.
        if (!Grab_sql(QStringLiteral("update [TIPOARTI_PRIN] set area_tar=") + text(rs, "area_tar")
                      + QStringLiteral(", alte_tar=") + text(rs, "alte_tar") + QStringLiteral(", ctim_rgt=")
                      + category.lit(rs.field(QStringLiteral("ctim_rgt"))) + QStringLiteral(", nume_tar=")
                      + text(rs, "nume_tar") + QStringLiteral(", nomb_tar=") + text(rs, "nomb_tar")
                      + QStringLiteral(", exis_tar=") + number(rs, "exis_tar")
                      + QStringLiteral(", traz_tar=0, area_tar_comp=0, area_tar_prod=0, area_tar_vent=0")
                      + QStringLiteral(" where [TIPOARTI_PRIN].tart_tar=") + code))
            return false;
    }
    // The states "REP" admits are linked once they exist (Enla_ear).
    return Grab_sql(QStringLiteral("update [TIPOARTI_PRIN] set rest_tar=0"));
}

// Needs Inco_tar() to have run, since "REP" is one of the article types, and the article states to
// have been written.
bool Enla_ear()
{
    // "REP" admits the article states C, F and R, found by their codes. Without the type (or a
    // state) the insert is refused and the seeding stops.
    QString rep;
    if (!Seed_fnd(QStringLiteral("select tart_rgt from [TIPOARTI_PRIN] where [TIPOARTI_PRIN].tart_tar=")
                      + Lite_txt(QStringLiteral("REP")),
                  rep))
        return false;
    // `state` is declared inside the loop, so a code that is not found cannot inherit the key of
    // the one before. Three rows result, one for each state, all with the same tart_rgt.
    for (const char* code : {"C", "F", "R"}) {
        QString state;
        if (!Seed_fnd(QStringLiteral("select eart_rgt from [ESTAARTI_PRIN] where [ESTAARTI_PRIN].eart_ear=")
                          + Lite_txt(QLatin1String(code)),
                      state)
            || !Grab_sql(QStringLiteral("insert into [TIPOARTI_EART] (tart_rgt, eart_rgt) values (") + Lite_rgt(rep)
                         + QStringLiteral(", ") + Lite_rgt(state) + QStringLiteral(")")))
            return false;
    }
    return true;
}

// The reference names an area's usual document type by code (tcom_atc_habi), but the environment
// stores a key (tcom_rgt_habi). The key is looked up for each area, so the document types must be
// seeded before.
bool Inco_atc()
{
    Recordset rs = Seed_rst(QStringLiteral("AREATCOM_PRIN"), {"atcm_atc", "tent_atc_habi", "tcom_atc_habi", "clav_atc",
                                                              "pant_atc", "nomb_atc", "acci_atc", "dcfi_atc"});
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = text(rs, "atcm_atc");
        // The insert trigger makes the area's row of screen flags.
        if (!Grab_sql(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc) values (") + code + QStringLiteral(")")))
            return false;
        // Starts empty for each area, so the key of the previous area's type cannot be carried
        // over.
        QString type;
        if (!Seed_fnd(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm=")
                          + text(rs, "tcom_atc_habi"),
                      type))
            return false;
        if (!Grab_sql(QStringLiteral("update [AREATCOM_PRIN] set tent_atc_habi=") + text(rs, "tent_atc_habi")
                      + QStringLiteral(", tcom_rgt_habi=") + Lite_rgt(type) + QStringLiteral(", clav_atc=")
                      + text(rs, "clav_atc") + QStringLiteral(", pant_atc=") + text(rs, "pant_atc")
                      + QStringLiteral(", nomb_atc=") + text(rs, "nomb_atc") + QStringLiteral(", acci_atc=")
                      + text(rs, "acci_atc") + QStringLiteral(", dcfi_atc=") + text(rs, "dcfi_atc")
                      + QStringLiteral(" where [AREATCOM_PRIN].atcm_atc=") + code))
            return false;
    }
    return true;
}

// Only updates: the rows of AREATCOM_OBJE come from the insert trigger that Inco_atc() sets off,
// so that function has to run first. One list of 51 columns, 15 from `header` and 9 times 4 built
// from `fields` and `flags`, drives both the read and the update, which keeps the two in step.
bool Inco_ato()
{
    // Every flag column of the entry screen, in the order of the statement; an empty value is
    // copied from the reference column of the same name, the others are set as written.
    static const char* const header[] = {
        "clea_ato_visi", "list_ato_visi", "merc_ato_visi", "cond_ato_visi",      "prom_ato_visi",
        "resp_ato_visi", "tran_ato_visi", "carp_ato_visi", "alma_ato_prin_visi", "alma_ato_secu_visi",
        "impo_ato_visi", "tota_ato_visi", "brut_ato_visi", "impu_ato_visi",      "desc_ato_visi",
    };
    // Each name is joined with every entry of `flags`: "cant" gives arti_ato_cant_visi,
    // arti_ato_cant_foco, arti_ato_cant_modi and arti_ato_cant_obli.
    static const char* const fields[] = {"cant", "prec", "fech", "cuen", "iden", "boni", "ubic", "obse", "rela"};
    static const char* const flags[] = {"_visi", "_foco", "_modi", "_obli"};
    // Runs parallel to `flags` by index, so the two must keep the same order and length. For
    // "ubic" it gives _visi=0, _foco=0, _modi=1 and _obli=0.
    static const char* const location[] = {"0", "0", "1", "0"};

    QList<QPair<QString, QString>> columns; // column, constant (empty: copied)
    // prom_ato_visi is fixed at 0. The constant is the text "0", which is not empty, so a zero is
    // still told apart from a column to be copied.
    for (const char* c : header)
        columns.append({QLatin1String(c), qstrcmp(c, "prom_ato_visi") == 0 ? QStringLiteral("0") : QString()});
    for (const char* f : fields)
        for (int i = 0; i < 4; ++i)
            columns.append({QStringLiteral("arti_ato_") + QLatin1String(f) + QLatin1String(flags[i]),
                            qstrcmp(f, "ubic") == 0 ? QLatin1String(location[i]) : QString()});

    // The area code comes first, as the update needs it to find the row. The five constant columns
    // are left out of the read, so 47 columns are asked for: the code and the 46 that are copied.
    QStringList read{QStringLiteral("atcm_ato")};
    for (const auto& [column, constant] : columns)
        if (constant.isEmpty())
            read.append(column);
    Recordset rs = Seed_rst(QStringLiteral("AREATCOM_OBJE"), read);
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList set;
        // Gives pieces such as "prom_ato_visi=0" or "arti_ato_ubic_modi=1" for the constants and
        // the reference's number for the others, later joined with commas into a single update for
        // each area.
        for (const auto& [column, constant] : columns)
            set.append(column + QLatin1Char('=') + (constant.isEmpty() ? Lite_num(rs.field(column)) : constant));
        // An area the copy of areas did not make matches no row here.
        if (!Grab_sql(QStringLiteral("update [AREATCOM_OBJE] set ") + set.join(QLatin1Char(','))
                      + QStringLiteral(" where [AREATCOM_OBJE].atcm_ato=") + text(rs, "atcm_ato")))
            return false;
    }
    return true;
}

// Inco_ato() must come after Inco_atc(), which brings its rows into being. Inco_tar() does not
// depend on either, but it needs the tax categories.
bool seedArticleTypesAndAreas() { return Inco_tar() && Inco_atc() && Inco_ato(); }

} // namespace velmor
