#pragma once

namespace velmor::accounts {

// Registers the current-account forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::accounts
