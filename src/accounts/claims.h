#pragma once

// A claim recorded from the management panel: the reminder message, the claim and its due dates
// in one save, the claim's number taken inside the lock and its key from its own insert.
#include "accounts/logic/claims.h"
#include "core/savelock.h"

namespace velmor {

// The claim's key, 0 when nothing was stored (an empty text, or a save that did not commit,
// which was told).
int Recl_grb(SaveForm* form, const accounts::Claim& claim);

} // namespace velmor
