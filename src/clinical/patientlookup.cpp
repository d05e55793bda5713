#include "clinical/patientlookup.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/convert.h"
#include "lookups/FrmAVIS.h"

#include <QLineEdit>

namespace velmor {

namespace {

QString fail(QLineEdit* box, const QString& message, int style = MB::Ok)
{
    Colr_fnd(box, ErrorColor);
    if (!message.isEmpty())
        Mens_box(message, style);
    return QString();
}

const QString Columns =
    QStringLiteral("select p.nomb_pac, p.anul, a.secu_pav, p.fech_pac_alta, p.fech_pac_baja, p.paci_pac "
                   "from [PACIENTE_PRIN] p left join [PACIENTE_AVIS] a on a.paci_rgt = p.paci_rgt ");

} // namespace

QString Paci_fnc(QLineEdit* box, const QString& obligation, bool alerts, const QDate& date)
{
    if (!box)
        return QString();
    const QString typed = box->text();
    const bool blank = Norm_txt(typed, QStringLiteral("N")).isEmpty();
    if (obligation.isEmpty()) {
        if (blank)
            return fail(box, QStringLiteral("CI"));
        Colr_fnd(box, normalColor());
        return typed;
    }
    if (blank) {
        if (obligation == QLatin1String("N")) {
            Colr_fnd(box, normalColor());
            return QStringLiteral("_");
        }
        return fail(box, QString());
    }

    // The exact number wins; only when no patient has it is the text the beginning of a name.
    Recordset rs =
        Abre_rst(Columns + QStringLiteral("where p.paci_pac = %1 order by a.secu_pav limit 1").arg(Lite_txt(typed)));
    if (rs.isOpen() && rs.eof()) {
        rs = Abre_rst(Columns
                      + QStringLiteral("where p.nomb_pac like %1 escape '\\' order by p.nomb_pac, a.secu_pav limit 1")
                            .arg(Lite_txt(Like_esc(typed) + QLatin1Char('%'))));
        if (rs.isOpen() && !rs.eof())
            box->setText(rs.text(5));
    }
    if (!rs.isOpen() || rs.eof())
        return fail(box, QStringLiteral("II"));
    if (!rs.isNull(1))
        return fail(box, QStringLiteral("IA"));
    // The last day of the period is still covered.
    if (date.isValid() && date.year() > 2000 && !rs.isNull(4) && rs.field(4).toDateTime().date() < date)
        return fail(box, QStringLiteral("Paciente Sin Cobertura !!"), MB::Exclamation);
    Colr_fnd(box, normalColor());
    const QString name = rs.text(0);
    if (alerts && !rs.isNull(2))
        FrmAVIS::open(QStringLiteral("PACI"), box->text(), name);
    return name;
}

} // namespace velmor
