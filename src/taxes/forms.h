#pragma once

namespace velmor::taxes {

// Registers the tax forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::taxes
