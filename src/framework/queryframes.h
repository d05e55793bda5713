#pragma once

#include <QString>

class QEvent;
class QGroupBox;
class QLabel;
class QObject;

namespace velmor {

class Form;

// The frames every query form opens with: the hidden mode label Area_fij in Para_frm, which the
// menu code writes, and the flat frame Parametros of the query's choices, disabled while a query
// runs (so that the form refuses to close meanwhile).
struct QueryFrames {
    QLabel* Area_fij;
    QGroupBox* Parametros;
};
QueryFrames Arma_prm(Form* form);

// F5 pressed with no Shift, Ctrl or Alt on the form or the control that has its keyboard: the key
// that runs the form's query before the common keys see it.
bool Tecl_act(Form* form, QObject* watched, QEvent* e);

// The caption of a mode: the text, the environment's name between parentheses.
QString Capt_mod(const QString& caption);

} // namespace velmor
