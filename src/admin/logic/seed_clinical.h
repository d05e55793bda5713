#pragma once

namespace velmor {

// The clinical masters of a new environment, read from the optional catalog Zern3. Each stage
// returns false when a statement failed (its message was shown) and the seeding must stop.

// Statistical diagnoses: empties DIAGNOST_PRIN and copies the reference's.
bool Inco_dia();
// Practices and studies: empties PRACTICA_PRIN and copies code, name and alternate code, every
// practice of low complexity, without authorisation, charge or provider.
bool Inco_pra();
// Standard charges, each with its detail row, their valuation structures and the valuation units.
bool Inco_crg();
// The vademecum in nine stages, each with its caption and its tick (9 to 17).
bool Inco_med();
// Medical specialities.
bool Inco_esp();

} // namespace velmor
