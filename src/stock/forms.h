#pragma once

namespace velmor::stock {

// Registers the stock and price-list forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::stock
