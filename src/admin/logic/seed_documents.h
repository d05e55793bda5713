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
// and admitted VAT conditions. The settings' keys of rows seeded later (assignments, payment
// conditions, articles, the stock state) stay Null until the Enla_ stage of their phase.
bool Inco_tcm();
// Entity types, each numbered by the numerator of its own code.
bool Inco_ten();
// Tax-liquidation types with their columns, the taxes of each column and the document types
// each one gathers.
bool Inco_tli();

// Late links of the document types' settings, run by the phase that writes the rows they name,
// once those rows exist and while the catalog "ZERN" is open: each reference key is carried
// over through the code of the row it names, never by its number or place.
bool Enla_afe(); // accounting assignment of the accounting settings
bool Enla_cnd(); // payment condition of the detail settings, which then forces it
bool Enla_art(); // article of the detail settings
bool Enla_eex(); // the stock state "R" on both warehouses of the stock settings

} // namespace velmor
