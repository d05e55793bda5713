#pragma once

#include <functional>

namespace velmor {

class Form;

// Waits, letting events run, until a form another one has just opened is ready for what the opener
// writes into it (`ready`; by default its data frame takes input), at most `ms` (no limit when
// negative). The form may close meanwhile, as a refused one does when the user closes it: it is
// held through a guarded pointer. Null comes back when it is gone, refused (at rest with no
// automatic action pending) or still not ready; the opener writes only into what comes back.
Form* Espe_frm(Form* opened, const std::function<bool(Form&)>& ready = {}, int ms = 5000);

} // namespace velmor
