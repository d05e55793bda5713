#pragma once

namespace velmor {

// Estu_imp: the printed study request on the template "FRMESTU", shown on the screen whatever the
// user's output target (which is restored afterwards): sheet 6 gets the request's data and the
// service's print sheet is shown. The user is first asked to ready the printer and may give up.
void Estu_imp(int request);

} // namespace velmor
