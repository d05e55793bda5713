#pragma once

#include <QString>

class QWidget;

namespace velmor {

// The charge a field names: `field` is a text box, or a grid whose current cell holds the code.
// The charge is looked up by its exact code, else by the beginning of its name, within `type`
// when one is given; the code found is written back into the field. Returns the charge's name,
// "_" for an allowed empty field ("N"), or "" when refused (the field in the error colour). With
// an empty obligation nothing is read: a field that is not blank is returned as it stands.
QString Carg_fnc(QWidget* field, const QString& type, const QString& obligation);

} // namespace velmor
