#pragma once

#include <QDate>

// The last stages of the seeding of a new environment: provinces, postal codes, the calendar,
// and the closing step that creates the server objects once more.
namespace velmor {

// Copies the provinces of the reference open on Cnx_auxi, in its order.
bool Inco_cia();
// Copies the postal codes of the reference open on Cnx_auxi, in its order (the seeding asks first).
bool Inco_cdp();
// One calendar row per day from a year before `today` to ten years after it, both included:
// Sundays "F", other days "H"; Monday to Friday are clearing days. Inco_cal() takes the clock's date.
bool Inco_cal(const QDate& today);
bool Inco_cal();
// On the server, the stored procedures, functions and triggers created again.
bool Fina_ent();

} // namespace velmor
