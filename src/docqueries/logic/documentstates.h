#pragma once

// The states of a document: which may follow its current one for a user, its history, and the
// giving of a state, which moves the header and stamps the history row.
#include <QString>
#include <QStringList>

namespace velmor {

class SaveForm;

namespace ecmp {

// The document's current state, 0 when it has none.
int Esta_act(int document);
// The states (code, name) the user may give the document: admitted by its type, not restricted
// to other users, of an order not below the current one's, the current one or one whose
// required previous state is the current (or none), not cancelled; by order and name.
QString Esta_sql(int document, const QString& userKey);
// The document's history, by the state's order and name: nomb_ecm, fech_cos_comp,
// fech_cos_cump, resp_cos, ecmp_rgt.
QString Hist_sql(int document);

// Gives the state to the document: the header's state and finishing moment, the history row
// (one per state, numbered after the highest) stamped with the user, the moment, the document's
// responsible and its work order's location (Null when blank). Inside the save lock: all of it
// or nothing. A state given again, the current one included, stamps its one history row anew.
// True when the document has the state.
bool Esta_grb(SaveForm* form, const QString& process, int document, int state, const QString& userCode);

} // namespace ecmp
} // namespace velmor
