#pragma once

namespace velmor::documents {

// Registers the commercial document types, their numbering and the commercial masters with the dispatcher. Calling it
// again registers them again.
void registerForms();

} // namespace velmor::documents
