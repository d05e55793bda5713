#pragma once

// The credit situation of a new document's entity against the limits of its credit category:
// the current-account balance, the oldest overdue item and the values held in portfolio. A
// limit passed asks the category's authorisers, unless the user is the one it names.
#include "documents/docform/logic/presavecontrol.h"

namespace velmor::credit {

// Cred_ctr: true when no rule is broken, the user is the category's authoriser, or the credit
// authorisation was granted.
bool Cred_ctr(const DocumentView& view, const presave::Context& context);

} // namespace velmor::credit
