#include "masters/practicelookup.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/convert.h"
#include "framework/listviews.h"

#include <QLineEdit>
#include <QTableWidget>

#include <memory>

namespace velmor {

namespace {

QString fail(InputField& field, const QString& message)
{
    Colr_fnd(field, ErrorColor);
    if (!message.isEmpty())
        Mens_box(message);
    return QString();
}

} // namespace

QString Prac_fnc(QWidget* widget, const QString& obligation)
{
    const std::unique_ptr<InputField> field = fieldOf(widget);
    if (!field)
        return QString();
    const QString typed = field->text();
    const bool blank = Norm_txt(typed, QStringLiteral("N")).isEmpty();
    if (obligation.isEmpty()) {
        if (blank)
            return fail(*field, QStringLiteral("CI"));
        Colr_fnd(*field, normalColor());
        return typed;
    }
    if (blank) {
        if (obligation == QLatin1String("N")) {
            Colr_fnd(*field, normalColor());
            return QStringLiteral("_");
        }
        return fail(*field, QString());
    }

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
        return fail(*field, QStringLiteral("II"));
    if (!rs.isNull(2))
        return fail(*field, QStringLiteral("IA"));
    field->setText(rs.text(0));
    Colr_fnd(*field, normalColor());
    return rs.text(1);
}

} // namespace velmor
