#pragma once

// Opens an article in the form of its kind, from any form that shows article codes.
#include <QString>

namespace velmor {

class Form;

// The article of the code in the form of its type (spare parts, units, texts; every other type,
// and a code no article has, in the article form), opened to close once confirmed, with the
// action given or "Ver". The form opened, none when its kind has no form in this build.
Form* Arti_abr(const QString& code, const QString& action = QString());

} // namespace velmor
