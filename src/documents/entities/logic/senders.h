#pragma once

// What the sender and destination form reads and writes beside its record: the caption of its
// type, the type's scripts, the grouping entity and the move of an entity to another type.
#include <QString>

namespace velmor {

// The caption of the form for the entity type ("" for a type it does not keep).
QString Rede_tit(const QString& type);

// The control, initial and final scripts of an entity type, as stored (empty when none).
struct SenderTypeScripts {
    QString control, initial, closing;
};
SenderTypeScripts Tent_prc(const QString& type);

// Runs a type script for the entity of the key, inside the caller's save: "@ENTI" becomes the
// key. True when the script is empty or ran.
bool Tent_ejc(const QString& script, int key);

// The key literal of the grouping entity named by type and code: the entity's own key when
// either is empty, "Null" when no such entity exists.
QString Agru_rgt(const QString& type, const QString& code, int key);

// Moves the entity of the key to the type under the code. False when the statement failed.
bool Enti_tra(int key, const QString& type, const QString& code);

} // namespace velmor
