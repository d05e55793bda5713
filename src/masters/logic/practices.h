#pragma once

// What the practice catalogue's save decides from data alone: the dotless code other forms find
// a practice by, and the mirror charge that makes a practice billable under its own code.
#include <QDate>
#include <QString>

namespace velmor {

// The alternative code of a practice: its code without dots ("1.02.03" gives "10203").
QString Alte_pra(const QString& code);

// Why the charge of the practice code cannot be kept as its mirror ("" when it can): the practice's
// name, stored in capitals, is longer than the charge's name holds (the house message for
// "Nombre"), or a charge of the code whose type is not "P" belongs to something else and is never
// taken over.
QString Carg_ref(const QString& code, const QString& name);

// Keeps the mirror charge of a practice, inside the caller's save: a new charge of the code gets
// its detail row and its article; the charge is named after the practice, of type "P", one unit,
// with the dotless code. Only these columns are written. False when a statement failed or the
// charge was refused (`refusal` holds the text then). The caller has asked Carg_ref first.
bool Carg_pra(const QString& code, const QString& name, const QDate& today, QString* refusal);

} // namespace velmor
