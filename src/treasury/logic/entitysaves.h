#pragma once

// What the bank, card-issuer, bank-account and card forms write beside the entity's own save:
// the columns their forms do not show, kept over a re-save, the short name of an account or
// card, and the entity's detail row.
#include <QString>
#include <QVariant>

#include <optional>

namespace velmor {

// The validity, the restriction and the accounting account an entity has.
struct EntityKept {
    QVariant validFrom, validTo, restriction, account;
};
// Those of the entity of the kind and code (nothing when there is none).
std::optional<EntityKept> Enti_kep(const QString& entityType, const QString& code);
// Written back to the entity saved, inside the caller's transaction; false when it failed.
bool Enti_res(int key, const EntityKept& kept);
// The short name of the entity (an empty one stores none).
bool Alte_grb(int key, const QString& shortName);
// The entity's detail row set to the record's set list ("column = value, ...").
bool Deta_grb(int key, const QString& assignments);

} // namespace velmor
