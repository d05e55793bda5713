#pragma once

// Opening a stored document from a list of another form, in the form that fits it.
#include <QString>

namespace velmor {

class Form;

// The document of the key read-only, in the document form (its key written into the form's
// "Comp_rgx" box). Null, told in the status bar, while that form is not part of the build.
Form* Comp_abr(const QString& key);

} // namespace velmor
