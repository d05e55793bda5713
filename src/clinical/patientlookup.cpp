#include "clinical/patientlookup.h"

#include "clinical/logic/patients.h"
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
    if (const auto early = Oblg_fnc(box, obligation))
        return *early;

    // The exact number wins; only when no patient has it is the text the beginning of a name.
    const PatientFound p = Paci_bus(box->text());
    if (!p.found())
        return Falt_fnc(box, QStringLiteral("II"));
    if (p.byName)
        box->setText(p.number);
    if (p.cancelled)
        return Falt_fnc(box, QStringLiteral("IA"));
    // The last day of the period is still covered.
    if (date.isValid() && date.year() > 2000 && p.coveredUntil.isValid() && p.coveredUntil < date) {
        Colr_fnd(box, ErrorColor);
        Mens_box(QStringLiteral("Paciente Sin Cobertura !!"), MB::Exclamation);
        return QString();
    }
    const QString name = Enco_fnc(box, p.name);
    if (alerts && p.hasAlerts)
        FrmAVIS::open(QStringLiteral("PACI"), box->text(), name);
    return name;
}

} // namespace velmor
