#pragma once

// The state change of a document from an account list: the states it may be given, its state
// history, and the change recorded in one save.
#include "core/savelock.h"

#include <QString>

namespace velmor::accounts {

// The document's current state key, 0 when it has none.
int Ecmp_act(const QString& document);
// The states that may be given (key, name): admitted by the document's type, free or listed for
// the user, not earlier than the current one and following it (or needing no previous state).
QString Ecmp_ofr(const QString& document, const QString& userKey);
// The document's state history: name, "Fecha Comp.", "Fecha Cmpl.", responsible, state key.
QString Ecmp_his(const QString& document);

enum class StateOutcome { Unchanged, Written, Failed, Refused };
// Gives the document the state, inside the save lock: the document's state and final date, a
// history row numbered inside the lock when the document never had this state, and the user,
// time, responsible and location stamped on it. Confirming the current state writes nothing.
StateOutcome Ecmp_grb(SaveForm* form, const QString& document, int state, const QString& userName);

} // namespace velmor::accounts
