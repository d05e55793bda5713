#pragma once

#include <QString>

#include <functional>

namespace velmor {

class FrmMDIS;

// Gives the frame's inactivity watch its lock window.
void Sesi_con(FrmMDIS& frame);

// Log-out (F4 on the start form while a user works): closes every form of the session, ends
// the session's parameters and its messaging, closes the shared connection and brings back the
// login area. The last user's key stays for the exit's entry. Nothing is written to the work
// log. False when a
// form refused to close (a process of it still runs): the session then goes on.
bool Sale_ses();

// The exit, when the start form is about to close (also by the frame's close box): the work-log
// entry "Egreso" for the user of the session, when there is one and the connection is open, then
// every data form is closed as by its own close box (the start form closes itself last). Never
// cancels the closing: `end` ends the program once no form is left, at once or when the last one
// that refused to close (unsaved and kept by the user, or its process still running) has closed.
// Called again meanwhile, it only asks the forms left to close; the entry is written once.
void Egre_ses(const std::function<void()>& end);

// The session's entry in the work log ("Ingreso", "Egreso") for the logged user.
void Trab_ses(const QString& action);

} // namespace velmor
