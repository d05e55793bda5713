#pragma once

#include <QString>

namespace velmor {

// The patient's key by his code (0 when none, and for a blank code). Every folder that finds a
// patient by the code the user typed reads his key here.
int Paci_key(const QString& code);

// The key of the account of the code, as a value of a statement: Null for a blank code.
QString Cuen_sub(const QString& code);

} // namespace velmor
