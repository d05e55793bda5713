#include "masters/practicelookup.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "lookups/masters.h"

#include <QLineEdit>
#include <QTableWidget>

#include <memory>

namespace velmor {

QString Prac_fnc(QWidget* widget, const QString& obligation)
{
    const std::unique_ptr<InputField> field = fieldOf(widget);
    if (!field)
        return QString();
    if (const auto early = Oblg_fnc(*field, obligation))
        return *early;
    const QString typed = field->text();

    // Of several matches the code comes before the alternative code, and names go in their order.
    const QString code = Lite_txt(typed);
    Recordset rs = Abre_rst(QStringLiteral("select prac_pra, nomb_pra, anul from [PRACTICA_PRIN] "
                                           "where prac_pra = %1 or alte_pra = %1 "
                                           "order by case when prac_pra = %1 then 0 else 1 end, prac_pra")
                                .arg(code));
    if (rs.isOpen() && rs.eof()) {
        // The beginning of a name; what the user typed is matched as letters, "%" and "_" included.
        rs = Abre_rst(QStringLiteral("select prac_pra, nomb_pra, anul from [PRACTICA_PRIN] "
                                     "where nomb_pra like %1 escape '\\' order by nomb_pra, prac_pra")
                          .arg(Lite_txt(Like_esc(typed) + QLatin1Char('%'))));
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
