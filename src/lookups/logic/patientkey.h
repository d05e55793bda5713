#pragma once

#include <QString>

namespace velmor {

// The patient's key by his code (0 when none, and for a blank code). Every folder that finds a
// patient by the code the user typed reads his key here.
int Paci_key(const QString& code);

} // namespace velmor
