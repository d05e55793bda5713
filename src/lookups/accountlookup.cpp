/*
 * Checks an account code typed in a text box or a grid cell and gives back the account's name, or
 * an empty text when it is refused. Cuen_fnc goes through its tests in order: the control, the
 * empty or unread cases settled by Oblg_fnc, the list of types, then one query for the account
 * with its first alert. The code is completed in the field before the query, so the field and the
 * search agree. The short overload serves plain text boxes with fixed types and flag.
 */
#include "lookups/accountlookup.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace velmor {

namespace {

constexpr int CodeWidth = 10;

// The type list goes into the statement as it stands: only a list of quoted letters may.
bool kindList(const QString& kinds)
{
    // "('F','R')" fits the shape; "('FR')", "('f')" and "()" do not, and make the look-up end with
    // an empty text before any query.
    static const QRegularExpression shape(QStringLiteral("^\\('[A-Z]'(,'[A-Z]')*\\)$"));
    return shape.match(kinds).hasMatch();
}

} // namespace

QString Cuen_fnc(QWidget* control, const QString& kinds, const QString& flag)
{
    const std::unique_ptr<InputField> field = fieldOf(control);
    if (!field)
        return {};
    if (const std::optional<QString> early = Oblg_fnc(*field, flag))
        return *early;
    if (!kindList(kinds))
        return {};
    auto* box = qobject_cast<QLineEdit*>(control);
    // Ten zeros are added and the result cut again to ten: "4110" becomes "4110000000", and a
    // longer text loses what exceeds ten characters.
    const QString code = (field->text().left(CodeWidth) + QString(CodeWidth, QLatin1Char('0'))).left(CodeWidth);
    field->setText(code);
    // The left join keeps an account that has no alert, with secu_ctv null; limit 1 gives one row
    // however many alerts there are.
    const Recordset rs = Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, c.ccnt_cta, c.anul, a.secu_ctv "
                                                 "from [CUENTAS_PRIN] c left join [CUENTAS_AVIS] a on "
                                                 "a.cuen_rgt = c.cuen_rgt where c.cuen_cta = %1 and c.tipo_cta in %2 "
                                                 "order by a.secu_ctv limit 1")
                                      .arg(Lite_nrm(code), kinds));
    // The code typed stays, refused: emptied, the record would be saved without its account.
    if (!rs.isOpen() || rs.eof())
        return Falt_fnc(*field, QStringLiteral("II"));
    if (!rs.isNull(3)) {
        if (box)
            box->setText(rs.text(0));
        return Falt_fnc(*field, QStringLiteral("IA"));
    }
    Colr_fnd(*field, normalColor());
    const QString name = rs.text(1);
    // The alerts open after the account is accepted, and do not change the result.
    if (!rs.isNull(4) && !rs.text(4).isEmpty())
        Avis_vnt(QStringLiteral("CUEN"), code, name);
    return rs.field(2).toInt() != 0 ? name + QStringLiteral(" (CC)") : name;
}

QString Cuen_fnc(QLineEdit* box) { return Cuen_fnc(box, QStringLiteral("('F','R')"), QStringLiteral("N")); }

} // namespace velmor
