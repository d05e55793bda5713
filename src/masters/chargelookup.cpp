#include "masters/chargelookup.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/convert.h"
#include "lookups/masters.h"

#include <QLineEdit>
#include <QTableWidget>

#include <memory>

namespace velmor {

QString Carg_fnc(QWidget* control, const QString& type, const QString& obligation)
{
    return Look_fnc(control, obligation, [&type](const QString& text) {
        const QString typed = Norm_txt(text);
        const QString select = QStringLiteral("select carg_crg, nomb_crg, anul from [CARGOS_PRIN] where ");
        const bool typeGiven = !type.trimmed().isEmpty();
        const QString ofType = typeGiven ? QStringLiteral(" and tcrg_crg = ") + Lite_nrm(type) : QString();
        // The code is read whatever its type: a charge of another type is told so, not as missing.
        Recordset rs =
            Abre_rst(QStringLiteral("select carg_crg, nomb_crg, anul, %1, (select nomb_tcr from "
                                    "[TIPOCARG_PRIN] where tcrg_tcr = %2) from [CARGOS_PRIN] where "
                                    "carg_crg = %3")
                         .arg(typeGiven ? QStringLiteral("tcrg_crg = ") + Lite_nrm(type) : QStringLiteral("true"),
                              Lite_nrm(type), Lite_txt(typed)));
        const bool ofAnotherType = rs.isOpen() && !rs.eof() && !rs.field(3).toBool();
        const QString wanted = ofAnotherType ? (rs.isNull(4) ? Norm_txt(type) : rs.text(4).trimmed()) : QString();
        const bool byName = rs.isOpen() && (rs.eof() || ofAnotherType);
        if (byName)
            // Several names may begin alike: the first by name is taken, so the choice is stable.
            rs = Abre_rst(select + QStringLiteral("nomb_crg like ") + Lite_txt(Like_esc(typed) + QLatin1Char('%'))
                          + QStringLiteral(" escape '\\'") + ofType
                          + QStringLiteral(" order by nomb_crg, carg_crg limit 1"));
        if (ofAnotherType && rs.isOpen() && rs.eof())
            return Found{true, false, {}, {}, QStringLiteral("El Cargo Debe Ser de Tipo %1 !!").arg(wanted)};
        if (!rs.isOpen() || rs.eof())
            return Found{};
        // The code found is written back, a cancelled one only when it was found by its name.
        const bool cancelled = !rs.isNull(2);
        return Found{true, cancelled, byName || !cancelled ? rs.text(0) : QString(), rs.text(1), {}};
    });
}

} // namespace velmor
