#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace velmor {

// The next code of a master record from the numerator that governs its type: entity types for
// area "ENT", data types of the area otherwise. Mode "C" returns the last number issued
// (callers propose it plus one) and writes nothing; mode "S" takes the next number for good
// and returns it. "" when no numerator governs (or for another mode).
// Mode "S" runs inside the save lock; the numerator row is advanced in one statement, so two
// savers never get the same number. `taken` tells whether a number is already used by a
// record (typed by hand): such numbers are passed over; when no free one is found the user is
// told and "" returned.
QString Nume_ult(const QString& area, const QString& type, const QString& value, const QString& mode,
                 const std::function<bool(const QString& number)>& taken = {});

// A commercial document's number from NUMECOMP_ACTU: positive when a numerator governs the type,
// zero or negative (minus the highest number used) when none does.
int Nume_cmp(const QString& branch, const QString& type, const QString& point, const QString& number,
             const QString& entity, const QString& action);

// Puts the code proposed for a new record into its box. A code longer than the box holds is
// told and nothing is proposed (the box is emptied): the box would cut it into another code.
// False when nothing was proposed.
bool Prop_trb(QLineEdit* box, const QString& code);
// Marks the number a box shows as the program's proposal for a new record; Nume_pro tells
// whether the box still holds it, so that a save may draw the next one in its place when another
// workstation took it meanwhile (a number the user typed is his and is never replaced).
void Nume_mar(QLineEdit* box, const QString& proposed);
bool Nume_pro(const QLineEdit* box);
// What the user is told when the number proposed was taken meanwhile and the save kept another.
QString Nume_tom(const QString& proposed, const QString& kept);
// Why a code drawn for a new record cannot go into a box of `width` characters ("" when it fits):
// a save refuses it rather than store it cut.
QString Exce_cod(const QString& code, int width);

// The tax id (C.U.I.T.) of the box: eleven digits, shown as NN-NNNNNNNN-N, whose last digit is
// the check digit of the first ten; eleven characters typed without dashes get them first. Exempt (true, box untouched)
// for a VAT condition within "CAXL" or the test flag "N". A refused id is painted, told (48) and false.
bool Cuit_vld(QLineEdit* box, const QString& vatCondition, const QString& testFlag);
// The check of the text alone (no painting, no message).
bool cuitValid(const QString& text);

} // namespace velmor
