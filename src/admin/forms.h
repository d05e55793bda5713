#pragma once

namespace velmor::admin {

// Registers the administration's forms with the dispatcher (the program registers every
// folder's through registerProgramForms). Calling it again registers the same forms again.
void registerForms();

} // namespace velmor::admin

namespace velmor {

class FrmMDIS;
class StartForm;
// Joins the start form, the main frame and the forms: the parameter readers, the password
// change a login asks for, the menu tree, the lock window, log-out and exit.
void installProgram(FrmMDIS& frame, StartForm& start);

} // namespace velmor
