#pragma once

// The first stages of the seeding of a new environment: the menu tree with the small masters,
// then the work groups and the built-in users.
namespace velmor {

// Copies the menu tree of the reference open on Cnx_auxi (no grant is written) and writes the
// default rows of the small masters and of the product parameters.
bool Inco_prs();
// Writes the work groups and the built-in users with their levels and validity; the users'
// password is the generation's initial password, stored as the server's salted hash.
bool Inco_usu();

} // namespace velmor
