#pragma once

namespace velmor::accounting {

// Registers the accounting forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::accounting
