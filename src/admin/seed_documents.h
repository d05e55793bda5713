#pragma once

namespace velmor {

// Seeding of the commercial document settings of a new environment, read from the reference
// catalog open on Cnx_auxi and written through Cnx_prin. Each returns false when a statement
// failed or the reference lacks a column it reads (already told to the user).

// Document states, in the order of their reference keys.
bool Inco_ecm();
// The fixed numerators of values, free-text lines and the entity types.
bool Inco_num();
// Document types with their own numerators and settings, their relations, admitted states
// and admitted VAT conditions.
bool Inco_tcm();
// Entity types, each numbered by the numerator of its own code.
bool Inco_ten();
// Tax-liquidation types with their columns, the taxes of each column and the document types
// each one gathers.
bool Inco_tli();

} // namespace velmor
