#pragma once

namespace velmor::treasury {

// Registers the treasury forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::treasury
