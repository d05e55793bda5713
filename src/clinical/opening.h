#pragma once

#include <QString>

namespace velmor {

class Form;

// Opens a new form of the class by its registered name for one record: `number` written into
// its box `box` before it is shown with the automatic action. Forms open the forms of other
// folders by name so that they work as soon as those are part of the build; a class this build
// lacks is told in the status bar and gives null.
Form* Abre_frm(const QString& className, const QString& box, const QString& number, const QString& autoAction,
               bool closeAfter = false);

} // namespace velmor
