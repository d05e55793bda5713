#pragma once

namespace velmor::messaging {

// Registers the messaging and desk-tool forms with the dispatcher. Calling it again registers
// them again.
void registerForms();

} // namespace velmor::messaging
