#pragma once

#include <QString>

class QLineEdit;

namespace velmor {

// The look-up of a default account typed in a box: the code completed with zeros to the
// account's width, looked up among the final and restricted final accounts. An empty box gives
// "_"; a known account its name (" (CC)" when it takes cost centres); no such account "II" and
// the box emptied; a cancelled one "IA" with its code kept; both give "".
QString Cuen_fnc(QLineEdit* box);

} // namespace velmor
