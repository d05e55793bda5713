/*
 * Copies the clinical statistics, the taxes and the data types from the reference into the new
 * environment. Plain tables go through Seed_copy() with a list of columns, while rows that need a
 * constant or a translated key are handled one by one in a Seed_rows() callback. The environment
 * gives categories and taxes numbers of its own, so a link between them is carried over by code
 * and never by the reference's number. Categories and taxes therefore have to be written before
 * their links.
 */
#include "admin/logic/seed_taxes.h"

#include "admin/logic/seedcopy.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"

namespace velmor {

namespace {

constexpr SeedForm Txt = SeedForm::Text;
constexpr SeedForm Num = SeedForm::Number;

// Same translation as Seed_cti(), for taxes. If the reference numbers a tax 7 and the environment
// gave the row with the same impu_imp the number 5, a 7 comes back as 5; without such a row the
// result is empty.
QString taxKey(const QVariant& referenceKey)
{
    return Seed_key(QStringLiteral("IMPUESTO_PRIN"), QStringLiteral("impu_rgt"), QStringLiteral("impu_imp"),
                    referenceKey);
}

} // namespace

// Gives a key only once Inco_imp() has written the categories, because the code is looked up among
// the environment's rows.
QString Seed_cti(const QVariant& referenceKey)
{
    return Seed_key(QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("ctim_rgt"), QStringLiteral("ctim_cti"),
                    referenceKey);
}

// Each parameter is inserted with its code alone and then completed by an update that finds it by
// that code, so esta_ehc has to be unique. A column added to the update must also be added to the
// list of columns read.
bool Inco_ehc()
{
    const bool parameters = Seed_rows(
        QStringLiteral("ESTADIST_PRIN"),
        {"esta_ehc", "nomb_ehc", "orde_ehc", "tipo_ehc", "frec_ehc", "rang_ehc_mini", "rang_ehc_maxi", "norm_ehc_mini",
         "norm_ehc_maxi", "inte_ehc"},
        [](const Recordset& rs) {
            // Already an SQL literal, so it is joined into both statements without further
            // quoting.
            const QString code = Lite_var(rs.field(QStringLiteral("esta_ehc")));
            return Grab_sql(QStringLiteral("insert into [ESTADIST_PRIN] (esta_ehc) values (") + code + QLatin1Char(')'))
                   && Grab_sql(
                       QStringLiteral("update [ESTADIST_PRIN] set nomb_ehc = ")
                       + Lite_var(rs.field(QStringLiteral("nomb_ehc"))) + QStringLiteral(", orde_ehc = ")
                       + Lite_num(rs.field(QStringLiteral("orde_ehc"))) + QStringLiteral(", tipo_ehc = ")
                       + Lite_var(rs.field(QStringLiteral("tipo_ehc"))) + QStringLiteral(", frec_ehc = ")
                       + Lite_var(rs.field(QStringLiteral("frec_ehc"))) + QStringLiteral(", rang_ehc_mini = ")
                       + Lite_num(rs.field(QStringLiteral("rang_ehc_mini"))) + QStringLiteral(", rang_ehc_maxi = ")
                       + Lite_num(rs.field(QStringLiteral("rang_ehc_maxi"))) + QStringLiteral(", norm_ehc_mini = ")
                       + Lite_num(rs.field(QStringLiteral("norm_ehc_mini"))) + QStringLiteral(", norm_ehc_maxi = ")
                       + Lite_num(rs.field(QStringLiteral("norm_ehc_maxi"))) + QStringLiteral(", inte_ehc = ")
                       + Lite_num(rs.field(QStringLiteral("inte_ehc")))
                       + QStringLiteral(", dest_ehc = 0 where esta_ehc = ") + code);
        });
    // The options are copied only after every parameter has gone in.
    return parameters
           && Seed_copy(QStringLiteral("ESTADIST_OPCI"), {{"esta_eho", Txt}, {"opci_eho", Txt}, {"nomb_eho", Txt}});
}

bool Inco_imp()
{
    // Categories are read in code order, so their new numbers can differ from the reference's.
    const bool copied = Seed_copy(QStringLiteral("CATEIMPO_PRIN"),
                                  {{"ctim_cti", Txt}, {"nomb_cti", Txt}, {"tcti_cti", Txt}}, QStringLiteral("ctim_cti"))
                        && Seed_copy(QStringLiteral("IMPUESTO_PRIN"), {{"impu_imp", Txt},
                                                                       {"nomb_imp", Txt},
                                                                       {"alic_imp", Num},
                                                                       {"cids_imp_arti", Txt},
                                                                       {"cids_imp_enti", Txt},
                                                                       {"cids_imp_tcom", Txt},
                                                                       {"impo_imp_mini", Num}});
    if (!copied)
        return false;
    // The links hold the reference's numbers; the rows they name are found again by code.
    return Seed_rows(QStringLiteral("IMPUESTO_CTIM"), {"impu_rgt", "ctim_rgt"}, [](const Recordset& rs) {
        const QString tax = taxKey(rs.field(QStringLiteral("impu_rgt")));
        const QString category = Seed_cti(rs.field(QStringLiteral("ctim_rgt")));
        // One missing side is enough to stop the generation, since a link needs both keys. The
        // message quotes the reference's own numbers, the ones that can be looked up there.
        if (tax.isEmpty() || category.isEmpty()) {
            Mens_box(
                QStringLiteral("La Base de Referencia ZERN Vincula el Impuesto N° ")
                    + regionalText(rs.field(QStringLiteral("impu_rgt"))) + QStringLiteral(" con la Categoría N° ")
                    + regionalText(rs.field(QStringLiteral("ctim_rgt")))
                    + QStringLiteral(", pero Alguno de Ellos No Existe, No es Posible Continuar con la Generación !!"),
                MB::Critical);
            return false;
        }
        return Grab_sql(QStringLiteral("insert into [IMPUESTO_CTIM] (impu_rgt, ctim_rgt) values (") + Lite_rgt(tax)
                        + QStringLiteral(", ") + Lite_rgt(category) + QLatin1Char(')'));
    });
}

// These columns hold no row numbers of the reference, so they are copied as they are, without
// translation.
bool Inco_tdt()
{
    return Seed_copy(QStringLiteral("TIPODATO_PRIN"),
                     {{"area_tdt", Txt}, {"tdat_tdt", Txt}, {"nomb_tdt", Txt}, {"alte_tdt", Txt}});
}

} // namespace velmor
