#pragma once

namespace velmor::liquidation {

// Registers the liquidation and invoicing forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::liquidation
