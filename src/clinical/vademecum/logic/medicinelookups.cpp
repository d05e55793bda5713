/*
 * Finds medicines, drugs and presentations from what the user typed. Medi_bus and Drog_bus each
 * build a query by exact code and one by the start of the name, and find runs them in that order;
 * Prsn_bus looks only for an exact number within a medicine.
 */
#include "clinical/vademecum/logic/medicinelookups.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

// The code read first, the name read only when no code matched.
MedicineFound find(const QString& byCode, const QString& byName, bool withAlerts)
{
    MedicineFound f;
    Recordset rs = Abre_rst(byCode);
    // A query that fails ends the search as not found; the name is tried only after the first one
    // ran and gave no row.
    if (!rs.isOpen())
        return f;
    if (rs.eof()) {
        rs = Abre_rst(byName);
        if (!rs.isOpen() || rs.eof())
            return f;
        f.byName = true;
    }
    f.found = true;
    f.code = rs.text(0);
    f.name = rs.text(1);
    f.cancelled = !rs.isNull(2);
    // The flag is tested first because the drug query has no fourth column to read.
    f.alerts = withAlerts && !rs.isNull(3);
    return f;
}

// The typed text is escaped before the wildcard is added, so its own "%" or "_" match literally:
// "AMOX" finds names that begin with AMOX.
QString prefix(const QString& typed)
{
    return Lite_txt(Like_esc(typed) + QLatin1Char('%')) + QStringLiteral(" escape '\\'");
}

} // namespace

MedicineFound Medi_bus(const QString& typed)
{
    static const QString select =
        QStringLiteral("select m.medi_med, m.nomb_med, m.anul, (select min(a.secu_mev) from [MEDICAME_AVIS] a "
                       "where a.medi_mev = m.medi_med) from [MEDICAME_PRIN] m where ");
    return find(select + QStringLiteral("m.medi_med = ") + Lite_txt(typed),
                select + QStringLiteral("m.nomb_med like ") + prefix(typed)
                    + QStringLiteral(" order by m.nomb_med, m.medi_med limit 1"),
                true);
}

MedicineFound Drog_bus(const QString& typed)
{
    static const QString select = QStringLiteral("select drog_dro, nomb_dro, anul from [DROGAS_PRIN] where ");
    return find(select + QStringLiteral("drog_dro = ") + Lite_txt(typed),
                select + QStringLiteral("nomb_dro like ") + prefix(typed)
                    + QStringLiteral(" order by nomb_dro, drog_dro limit 1"),
                false);
}

std::optional<QString> Prsn_bus(const QString& medicine, const QString& typed)
{
    if (medicine.isEmpty())
        return std::nullopt;
    // Both values are filled in by one arg call, so a "%2" typed by the user is not replaced in
    // turn.
    const Recordset rs = Abre_rst(QStringLiteral("select nomb_mes from [MEDICAME_PRES] where medi_mes = %1 "
                                                 "and prsn_mes = %2")
                                      .arg(Lite_txt(medicine), Lite_txt(typed)));
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return rs.text(0);
}

} // namespace velmor
