#include "clinical/patients/patientlookup.h"

#include "clinical/patients/logic/patients.h"
#include "core/ui.h"
#include "framework/convert.h"
#include "lookups/FrmAVIS.h"
#include "lookups/masters.h"

#include <QLineEdit>

namespace velmor {

QString Paci_fnc(QLineEdit* box, const QString& obligation, bool alerts, const QDate& date)
{
    if (!box)
        return QString();
    bool alertsDue = false;
    const QString name = Look_fnc(box, obligation, [&](const QString& typed) {
        // The exact number wins; only when no patient has it is the text the beginning of a name.
        const PatientFound p = Paci_bus(typed);
        // The last day of the period is still covered.
        const bool uncovered =
            date.isValid() && date.year() > 2000 && p.coveredUntil.isValid() && p.coveredUntil < date;
        alertsDue = alerts && p.found() && !p.cancelled && !uncovered && p.hasAlerts;
        return Found{p.found(), p.cancelled, p.byName ? p.number : QString(), p.name,
                     uncovered ? QStringLiteral("Paciente Sin Cobertura !!") : QString()};
    });
    if (alertsDue)
        FrmAVIS::open(QStringLiteral("PACI"), box->text(), name);
    return name;
}

} // namespace velmor
