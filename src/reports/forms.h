#pragma once

namespace velmor::reports {

// Registers the special-report, template and exchange forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::reports
