#pragma once

// The claims of collection and payment management: the history of an entity's claims as the
// panel shows it, and the entity's information text.
#include <QString>

namespace velmor::accounts {

// Newest claim first, each opened by a separator line, its date, user and next call, its text
// and its due dates, one line each.
QString Recl_his(int entity);

// The entity's information text: the rich form when it has one, else the plain one.
QString Info_lee(int entity);
// Stores the information text in both forms (none when it holds no text).
bool Info_grb(int entity, const QString& plain, const QString& rich);

} // namespace velmor::accounts
