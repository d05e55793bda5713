#pragma once

#include <QSize>
#include <QString>

class QFont;
class QWidget;

namespace velmor {

// The look every data form shares when it opens: the program's icon, the colours of the
// run-time parameters (Cfvn_par, Cfcn_par, Ctvn_par) and fixed fonts; with the workstation
// switch AV, the form grows by the screen's excess over the 640 x 480 design size where its
// flags ask ("V" taller and moved to the top, "H" wider).
void Aspe_frm(QWidget* form, const QString& flags);
// With AV: moves the control by the excess ("H" sideways, "V" down, empty both ways); a control
// at 0 on an axis stays there. There is no test of the screen's size.
void Movr_ctl(QWidget* control, const QString& flags);
// With AV on a screen wider than the design: the control grows by the excess ("H", "V").
void Estr_ctl(QWidget* control, const QString& flags);

// The font every window draws with: the layouts' widths in twips were drawn for an 8-point font
// of Arial's metrics. Set once for the application, before the first window.
QFont programFont();
void setProgramFont();

// The screen's excess over the design size, in pixels (negative on a smaller screen).
QSize screenExcess();
// Replaces the screen size the stretch measures (tests); an empty size restores the real one.
void setScreenSizeForChrome(const QSize& size);

} // namespace velmor
