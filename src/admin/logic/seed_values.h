#pragma once

namespace velmor {

// The values side of a new environment: the six value states and the states each seeded
// document type gives and admits, the accounting assignments and the value types. Reads the
// reference database open on Cnx_auxi, writes through Cnx_prin; false stops the seeding (the
// failure has been told).
bool Inco_evl();
bool Inco_afe();
bool Inco_tvl();
bool seedValues(); // the three in order, the assignments linked to the document types (Enla_afe)

// Article types, document areas and the flags of each area's entry screen.
bool Inco_tar();
bool Inco_atc();
bool Inco_ato();
bool seedArticleTypesAndAreas(); // the three in order

// The article states the type "REP" admits, once the article states exist.
bool Enla_ear();

} // namespace velmor
