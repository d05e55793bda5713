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
    return Look_fnc(widget, obligation, [](const QString& typed) {
        // Of several matches the code comes before the alternative code, and names go in their order.
        const QString code = Lite_txt(typed);
        Recordset rs = Abre_rst(QStringLiteral("select prac_pra, nomb_pra, anul from [PRACTICA_PRIN] "
                                               "where prac_pra = %1 or alte_pra = %1 "
                                               "order by case when prac_pra = %1 then 0 else 1 end, prac_pra")
                                    .arg(code));
        const bool byName = rs.isOpen() && rs.eof();
        if (byName)
            // The beginning of a name; what the user typed is matched as letters, "%" and "_" included.
            rs = Abre_rst(QStringLiteral("select prac_pra, nomb_pra, anul from [PRACTICA_PRIN] "
                                         "where nomb_pra like %1 escape '\\' order by nomb_pra, prac_pra")
                              .arg(Lite_txt(Like_esc(typed) + QLatin1Char('%'))));
        if (!rs.isOpen() || rs.eof())
            return Found{};
        // The code found is written back, a cancelled one only when it was found by its name.
        const bool cancelled = !rs.isNull(2);
        return Found{true, cancelled, byName || !cancelled ? rs.text(0) : QString(), rs.text(1), {}};
    });
}

} // namespace velmor
