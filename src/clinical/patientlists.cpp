/*
 * Makes the episodes box the Qt parent of the object, so the object is deleted with that box and
 * needs no other owner.
 */
#include "clinical/patientlists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>

namespace velmor {

PatientLists::PatientLists(QGroupBox* episodes, QGroupBox* profiles, QGroupBox* statistics) : QObject(episodes)
{
    Q_UNUSED(profiles)
    Q_UNUSED(statistics)
}

void PatientLists::load(const QString& number) { Q_UNUSED(number) }

bool PatientLists::save(int patient)
{
    Q_UNUSED(patient)
    return true;
}

QList<QWidget*> PatientLists::tabOrder() const { return {}; }

} // namespace velmor
