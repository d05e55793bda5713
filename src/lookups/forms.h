#pragma once

namespace velmor::lookups {

// Registers the look-up forms with the dispatcher and the shared look-up windows (search,
// picking list, alerts) with the framework. Calling it again registers them again.
void registerForms();

} // namespace velmor::lookups
