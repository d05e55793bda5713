#pragma once

namespace velmor::masters {

// Registers the forms of the clinical masters with the dispatcher. Calling it again registers
// them again.
void registerForms();

} // namespace velmor::masters
