#pragma once

#include <QDate>
#include <QString>

// The stages of the seeding that follow the users: print templates and default coverages, the
// demonstration professional with his weekly scheme and free slots, and the predefined reports.
namespace velmor {

// Copies the print templates of the reference open on Cnx_auxi, bodies byte for byte, and
// creates the thirteen default health coverages.
bool Inco_pln();
// Creates one health coverage with the next four-digit code and its single plan "UNICO".
bool Alta_obr(const QString& name);
// Creates the demonstration professional (and his speciality when there is none yet), his
// weekly scheme, and links the built-in users to him.
bool Inco_prf();
// Free slots of the demonstration professional from `start` to two calendar months later, both
// included; Inco_tur() starts on the clock's date.
bool Inco_tur(const QDate& start);
bool Inco_tur();
// Copies the predefined special reports of the reference open on Cnx_auxi.
bool Inco_inf();

} // namespace velmor
