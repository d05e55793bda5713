#pragma once

namespace velmor {

// Registers the forms of the clinical masters with the dispatcher. Calling it again registers
// them again.
void registerMastersForms();

} // namespace velmor
