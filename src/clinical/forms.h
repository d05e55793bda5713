#pragma once

namespace velmor::clinical {

// Registers the clinical forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::clinical
