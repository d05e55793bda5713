#pragma once

#include <QString>

class QLineEdit;

namespace velmor {

// Aten_imp: prints the stored attention of key `key` through the template "FrmATEN", from the
// start line typed in Posi_trb: 0 the full form, 1 the heading of a history sheet and then the
// note, any other line the note alone from that line down. A direct print asks for the printer
// first and prints; otherwise the pages are shown on the screen. The output target is put back
// afterwards.
void Aten_imp(int key, const QString& startLine, bool direct = true);

// The start-line box Posi_trb: two characters, right-aligned, its whole text selected when it
// takes the focus, and left holding the whole number its text begins with (0 for none).
void Posi_arm(QLineEdit* box);

} // namespace velmor
