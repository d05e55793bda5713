#pragma once

namespace velmor::funds {

// Registers the cash-fund forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::funds
