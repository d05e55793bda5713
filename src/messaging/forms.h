#pragma once

namespace velmor {

// Registers the messaging and desk-tool forms with the dispatcher. Calling it again registers
// them again.
void registerMessagingForms();

} // namespace velmor
