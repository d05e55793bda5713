#pragma once

// Opening a stored document or an article from a list of another form, in the form that fits it.
#include <QString>

namespace velmor {

class Form;

// The document of the key read-only, in the document form (its key written into the form's
// "Comp_rgx" box). Null, told in the status bar, while that form is not part of the build.
Form* Comp_abr(const QString& key);
// The article of the code in the form of its type (replacements, units, texts, else the article
// form), closing after its confirmation, with the action given or "Ver".
Form* Arti_abr(const QString& code, const QString& action);

} // namespace velmor
