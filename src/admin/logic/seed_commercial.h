#pragma once

namespace velmor {

// The commercial masters of a new environment, read from the reference catalog open on
// Cnx_auxi ("ZERN") and written through Cnx_prin. Each returns false when a statement failed
// (it has told why) or a reference row could not be carried over; the seeding then stops.

// Entities, the stock state, VAT conditions, journal-entry types, currencies with their rates
// and payment conditions, in that order.
bool Seed_ent();
bool Inco_ent(); // reference entities not held yet, with default tax data and validity
bool Inco_eex(); // the stock state
bool Inco_iva(); // the VAT conditions
bool Inco_tas(); // the journal-entry types
bool Inco_mon(); // the currencies and their first rate
bool Inco_cnd(); // reference payment conditions and their instalments

// Articles, the product line, article states, the general parameters, markets and the default
// branch, point of issue, price lists, carrier, responsible, zone and warehouse, in that order.
bool Seed_art();
bool Inco_art(); // reference articles that have a detail row, with validity
bool Inco_lin(); // the product line
bool Inco_ear(); // the article states
bool Inco_par(); // the general parameters row and its picture row
bool Inco_mer(); // the markets; the general row gets its market
bool Inco_com(); // the commercial defaults; the general row gets its price lists

} // namespace velmor
