#pragma once

namespace velmor {

// Registers the clinical forms with the dispatcher. Calling it again registers them again.
void registerClinicalForms();

} // namespace velmor
