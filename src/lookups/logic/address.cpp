/*
 * Builds the address texts and postcode look-ups of the master forms. Armadomi joins the parts
 * into one line and asks the database for the province's name only when a code is given.
 * postcodePlace resolves a single postcode, while the two postcodeSearch functions describe a
 * search list whose titles stand in the order of the statement's columns.
 */
#include "lookups/logic/address.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

QString rightTrimmed(const QString& text)
{
    QString t = text;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

} // namespace

QString Armadomi(const QString& street, const QString& postcode, const QString& locality, const QString& province)
{
    QString out = rightTrimmed(street) + QStringLiteral("   - (") + rightTrimmed(postcode) + QStringLiteral(")  ")
                  + rightTrimmed(locality);
    const QString code = rightTrimmed(province);
    if (!code.isEmpty())
        out += QStringLiteral(" - Pcia. de ")
               + Rspt_sql(QStringLiteral("select nomb_cia from [PROVINCI_PRIN] where pcia_cia = ") + Lite_txt(code));
    return out;
}

std::optional<PostcodePlace> postcodePlace(const QString& postcode)
{
    // A postcode that yields no value stops here, as a comparison with Null finds no row.
    if (Lite_nrm(postcode) == QLatin1String("Null"))
        return std::nullopt;
    Recordset rs = Abre_rst(QStringLiteral("select loca_cdp, pcia_cdp from [CODIPOST_PRIN] where cpos_cdp = ")
                            + Lite_nrm(postcode) + QStringLiteral(" order by loca_cdp"));
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return PostcodePlace{rs.text(0), rs.text(1)};
}

QString postcodeSearchLayout()
{
    return QStringLiteral("<  Código |<Localidad") + QString(71, QLatin1Char(' ')) + QStringLiteral("|<P.|<Provincia")
           + QString(36, QLatin1Char(' '));
}

QString postcodeSearchSql()
{
    // Both #tecl# marks must be replaced by the search pattern before this runs. The sort comes
    // before the limit, so a wide search keeps the first 1000 by locality.
    return QStringLiteral(
        "select cpos_cdp, loca_cdp, pcia_cdp, [PROVINCI_PRIN].nomb_cia from [CODIPOST_PRIN] inner join "
        "[PROVINCI_PRIN] on [CODIPOST_PRIN].pcia_cdp=[PROVINCI_PRIN].pcia_cia  where ([CODIPOST_PRIN].cpos_cdp like "
        "#tecl# or [CODIPOST_PRIN].loca_cdp like #tecl#) and [CODIPOST_PRIN].anul is Null order by loca_cdp limit 1000");
}

} // namespace velmor
