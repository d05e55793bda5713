#pragma once

namespace velmor::ledgers {

// Registers the accounting query and book forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::ledgers
