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
        const QString ofType =
            type.trimmed().isEmpty() ? QString() : QStringLiteral(" and tcrg_crg = ") + Lite_nrm(type);
        Recordset rs = Abre_rst(select + QStringLiteral("carg_crg = ") + Lite_txt(typed) + ofType);
        const bool byName = rs.isOpen() && rs.eof();
        if (byName)
            // Several names may begin alike: the first by name is taken, so the choice is stable.
            rs = Abre_rst(select + QStringLiteral("nomb_crg like ") + Lite_txt(Like_esc(typed) + QLatin1Char('%'))
                          + QStringLiteral(" escape '\\'") + ofType
                          + QStringLiteral(" order by nomb_crg, carg_crg limit 1"));
        if (!rs.isOpen() || rs.eof())
            return Found{};
        // The code found is written back, a cancelled one only when it was found by its name.
        const bool cancelled = !rs.isNull(2);
        return Found{true, cancelled, byName || !cancelled ? rs.text(0) : QString(), rs.text(1), {}};
    });
}

} // namespace velmor
