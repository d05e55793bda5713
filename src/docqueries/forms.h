#pragma once

namespace velmor::docqueries {

// Registers the document query and authorisation forms with the dispatcher. Calling it again registers them again.
void registerForms();

} // namespace velmor::docqueries
