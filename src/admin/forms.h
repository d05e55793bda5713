#pragma once

namespace velmor {

// Registers every form of this build with the dispatcher: the one registration the program (at
// start-up, before any menu code is opened) and the tests both call. Calling it again registers
// the same forms again.
void registerAdminForms();

class FrmMDIS;
class StartForm;
// Joins the start form, the main frame and the forms: the parameter readers, the password
// change a login asks for, the menu tree, the lock window, log-out and exit.
void installProgram(FrmMDIS& frame, StartForm& start);

} // namespace velmor
