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
    const std::unique_ptr<InputField> field = fieldOf(control);
    if (!field)
        return QString();
    if (const auto early = Oblg_fnc(*field, obligation))
        return *early;

    const QString typed = Norm_txt(field->text());
    const QString select = QStringLiteral("select carg_crg, nomb_crg, anul from [CARGOS_PRIN] where ");
    const QString ofType = type.trimmed().isEmpty() ? QString() : QStringLiteral(" and tcrg_crg = ") + Lite_nrm(type);
    Recordset rs = Abre_rst(select + QStringLiteral("carg_crg = ") + Lite_txt(typed) + ofType);
    if (rs.isOpen() && rs.eof()) {
        // Several names may begin alike: the first by name is taken, so the choice is stable.
        rs = Abre_rst(select + QStringLiteral("nomb_crg like ") + Lite_txt(Like_esc(typed) + QLatin1Char('%'))
                      + QStringLiteral(" escape '\\'") + ofType
                      + QStringLiteral(" order by nomb_crg, carg_crg limit 1"));
        if (rs.isOpen() && !rs.eof())
            field->setText(rs.text(0));
    }
    if (!rs.isOpen() || rs.eof())
        return Falt_fnc(*field, QStringLiteral("II"));
    if (!rs.isNull(2))
        return Falt_fnc(*field, QStringLiteral("IA"));
    field->setText(rs.text(0));
    return Enco_fnc(*field, rs.text(1));
}

} // namespace velmor
