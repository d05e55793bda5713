#pragma once

namespace velmor {

// Estu_imp: the printed study request on the template "FRMESTU": sheet 6 gets the request's data
// and the service's print sheet is delivered. By default it is shown on the screen whatever the
// user's output target (which is restored afterwards), once the user was asked to ready the
// printer and did not give up; `chosenTarget` sends it to the target the user chose instead.
void Estu_imp(int request, bool chosenTarget = false);

} // namespace velmor
