#include "clinical/patientlookup.h"

#include "clinical/logic/patients.h"

#include "core/literals.h"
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
    const PatientFound p = Paci_bus(typed);
    if (!p.found())
        return fail(box, QStringLiteral("II"));
    if (p.byName)
        box->setText(p.number);
    if (p.cancelled)
        return fail(box, QStringLiteral("IA"));
    // The last day of the period is still covered.
    if (date.isValid() && date.year() > 2000 && p.coveredUntil.isValid() && p.coveredUntil < date)
        return fail(box, QStringLiteral("Paciente Sin Cobertura !!"), MB::Exclamation);
    Colr_fnd(box, normalColor());
    if (alerts && p.hasAlerts)
        FrmAVIS::open(QStringLiteral("PACI"), box->text(), p.name);
    return p.name;
}

} // namespace velmor
