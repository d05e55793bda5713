#pragma once

// Opening a stored document from a list of another form, in the form that fits it.
#include <QString>

namespace velmor {

class Form;

// The document of the key read-only, in the form of its area (work orders, production orders,
// every other area the document form), its key fields written for the form to open it in "Ver".
// Null when there is no such document, or, told in the status bar, when its form is not part
// of the build.
Form* Comp_abr(const QString& key);

} // namespace velmor
