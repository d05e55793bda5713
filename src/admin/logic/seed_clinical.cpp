/*
 * Fills the diagnoses, practices, charges, medicines and specialities of a new environment from
 * reference rows. Tables that carry over unchanged go through Seed_copy; where a row needs fixed
 * values, a new key or a check, Seed_rows hands it to a lambda that writes the statements. The
 * first failed statement ends the function with false, leaving what was written before it to the
 * caller. Charges have to exist before their detail rows and structures, because both look up the
 * new key by code.
 */
#include "admin/logic/seed_clinical.h"

#include "admin/logic/seedcopy.h"
#include "admin/logic/seeding.h"
#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

constexpr SeedForm Txt = SeedForm::Text;
constexpr SeedForm Num = SeedForm::Number;

void tick(int index)
{
    // The progress hook is optional; without one the step passes unreported.
    if (seedProgress().tick)
        seedProgress().tick(index);
}

// The key of the charge of that code in the new environment; empty when there is none, which
// the not-null key of the rows hanging on it then refuses.
QString chargeKey(const QVariant& code)
{
    // With a code held twice, the ordering puts the lowest key first.
    return Rspt_sql(QStringLiteral("select carg_rgt from [CARGOS_PRIN] where carg_crg = ") + Lite_var(code)
                    + QStringLiteral(" order by carg_rgt"));
}

// One step of Inco_med. The strings are UTF-8 literals with accents, so they are decoded with
// fromUtf8 when used.
struct Stage {
    const char* caption;
    const char* table;
    QList<SeedColumn> columns;
};

} // namespace

bool Inco_dia()
{
    // The delete comes first so that reference rows meet no row with the same code; if it fails,
    // nothing is copied.
    return Elim_sql(QStringLiteral("delete from [DIAGNOST_PRIN]"))
           && Seed_copy(QStringLiteral("DIAGNOST_PRIN"), {{"diag_dia", Txt}, {"nomb_dia", Txt}});
}

bool Inco_pra()
{
    if (!Elim_sql(QStringLiteral("delete from [PRACTICA_PRIN]")))
        return false;
    return Seed_rows(QStringLiteral("PRACTICA_PRIN"), {"prac_pra", "nomb_pra", "alte_pra"}, [](const Recordset& rs) {
        // Each practice takes two statements: the insert writes the code alone, so the other
        // columns must accept null or have a default, and the update then finds the row by that
        // same code literal.
        const QString code = Lite_var(rs.field(QStringLiteral("prac_pra")));
        return Grab_sql(QStringLiteral("insert into [PRACTICA_PRIN] (prac_pra) values (") + code + QLatin1Char(')'))
               && Grab_sql(
                   QStringLiteral("update [PRACTICA_PRIN] set nomb_pra = ")
                   + Lite_var(rs.field(QStringLiteral("nomb_pra")))
                   + QStringLiteral(", comp_pra = 'B', auto_pra = 0, carg_pra = 0, pres_pra = Null, alte_pra = ")
                   + Lite_var(rs.field(QStringLiteral("alte_pra"))) + QStringLiteral(" where prac_pra = ") + code);
    });
}

bool Inco_crg()
{
    const bool charges = Seed_rows(
        QStringLiteral("CARGOS_PRIN"), {"carg_crg", "nomb_crg", "tcrg_crg", "subt_crg"}, [](const Recordset& rs) {
            // The charge goes in first because its key is known only afterwards: chargeKey reads
            // it back by code for the detail row. Swapped, the lookup would find no key.
            return Grab_sql(
                       QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg, tcrg_crg, subt_crg) values (")
                       + Lite_var(rs.field(QStringLiteral("carg_crg"))) + QStringLiteral(", ")
                       + Lite_var(rs.field(QStringLiteral("nomb_crg"))) + QStringLiteral(", ")
                       + Lite_var(rs.field(QStringLiteral("tcrg_crg"))) + QStringLiteral(", ")
                       + Lite_var(rs.field(QStringLiteral("subt_crg"))) + QLatin1Char(')'))
                   && Grab_sql(QStringLiteral("insert into [CARGOS_DETA] (carg_rgt) values (")
                               + Lite_rgt(chargeKey(rs.field(QStringLiteral("carg_crg")))) + QLatin1Char(')'));
        });
    if (!charges)
        return false;

    // The reference names the charge of a structure by its code.
    Seed_cap(QStringLiteral("Incorporamos las Estructuras de Valorización de Cargos ..."));
    const bool structures = Seed_rows(
        QStringLiteral("CARGOS_ESTR"), {"carg_cre", "tucr_cre", "fact_cre", "ucrg_cre", "cant_cre"},
        [](const Recordset& rs) {
            // carg_cre holds a charge code, which is exchanged for the new carg_rgt. ucrg_cre is
            // written as it stands, so no lookup here needs the valuation units, which come next.
            return Grab_sql(
                QStringLiteral("insert into [CARGOS_ESTR] (carg_rgt, tucr_cre, fact_cre, ucrg_cre, cant_cre) values (")
                + Lite_rgt(chargeKey(rs.field(QStringLiteral("carg_cre")))) + QStringLiteral(", ")
                + Lite_var(rs.field(QStringLiteral("tucr_cre"))) + QStringLiteral(", ")
                + Lite_num(rs.field(QStringLiteral("fact_cre"))) + QStringLiteral(", ")
                + Lite_var(rs.field(QStringLiteral("ucrg_cre"))) + QStringLiteral(", ")
                + Lite_num(rs.field(QStringLiteral("cant_cre"))) + QLatin1Char(')'));
        });
    if (!structures)
        return false;

    Seed_cap(QStringLiteral("Incorporamos las Unidades de Valoración ..."));
    return Seed_copy(QStringLiteral("UNIDCARG_PRIN"), {{"ucrg_ucr", Txt}, {"nomb_ucr", Txt}, {"impo_ucr", Num}});
}

bool Inco_med()
{
    // Built once, on the first call. The order fixes both the captions the user sees and the tick
    // numbers. Columns without a form take the default of SeedColumn.
    static const QList<Stage> stages{
        {"Incorporamos los medicamentos al vademécum (1º etapa) ...", "MEDICAME_PRIN", {{"medi_med"}, {"nomb_med"}}},
        {"Incorporamos los medicamentos al vademécum (2º etapa) ...",
         "MEDICAME_DETA",
         {{"medi_mdd"}, {"labo_mdd"}, {"orig_mdd"}, {"psic_mdd"}, {"estu_mdd"}, {"vent_mdd"}}},
        {"Incorporamos las distintas presentaciones de medicamentos al vademécum ...\r\n\r\n"
         "Dado el gran volumen de información a almacenar, los procesos que siguen a continuación, "
         "demandarán un tiempo considerable",
         "MEDICAME_PRES",
         {{"medi_mes"}, {"prsn_mes"}, {"nomb_mes"}}},
        {"Incorporamos los efectos terapéuticos al vademécum ...", "TERAPEUT_PRIN", {{"tera_ter"}, {"nomb_ter"}}},
        {"Incorporamos los enlaces que vinculan los medicamentos con los efectos terapéuticos al vademécum ...",
         "MEDICAME_TERA",
         {{"medi_met"}, {"tera_met"}}},
        {"Incorporamos las monodrogas al vademécum ...", "DROGAS_PRIN", {{"drog_dro"}, {"nomb_dro"}}},
        {"Incorporamos los enlaces que vinculan los medicamentos con las monodrogas al vademécum ...",
         "MEDICAME_DROG",
         {{"medi_meg"}, {"drog_meg"}}},
        {"Incorporamos los laboratorios al vademécum ...", "LABORATO_PRIN", {{"labo_lab"}, {"nomb_lab"}}},
        {"Incorporamos los precios de los medicamentos ...",
         "MEDICAME_PREC",
         {{"medi_mep"}, {"prsn_mep"}, {"prec_mep", Num}, {"fech_mep", SeedForm::Stamp}}},
    };
    if (!Elim_sql(QStringLiteral("delete from [MEDICAME_PRIN]")))
        return false;
    for (int i = 0; i < stages.size(); ++i) {
        Seed_cap(QString::fromUtf8(stages[i].caption));
        if (!Seed_copy(QString::fromUtf8(stages[i].table), stages[i].columns))
            return false;
        // Reported only after the copy succeeded: stage 0 gives tick 9 and stage 8 gives 17. A
        // tenth stage would send 18.
        tick(9 + i);
    }
    return true;
}

bool Inco_esp()
{
    // The demonstration professional's speciality may be there already: a code held is kept.
    return Seed_rows(QStringLiteral("ESPECIAL_PRIN"), {"espe_esp", "nomb_esp"}, [](const Recordset& rs) {
        const QString code = Lite_var(rs.field(QStringLiteral("espe_esp")));
        // For a code already held the select returns no row, so nothing is inserted and the
        // existing name stays. The code literal appears twice, once as the value and once in the
        // test.
        return Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) select ") + code
                        + QStringLiteral(", ") + Lite_var(rs.field(QStringLiteral("nomb_esp")))
                        + QStringLiteral(" where not exists (select 1 from [ESPECIAL_PRIN] where espe_esp = ") + code
                        + QLatin1Char(')'));
    });
}

} // namespace velmor
