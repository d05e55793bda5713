#pragma once

namespace velmor::inpatient {

// Registers the beds, admissions, discharges and surgery forms with the dispatcher. Calling it again registers them
// again.
void registerForms();

} // namespace velmor::inpatient
