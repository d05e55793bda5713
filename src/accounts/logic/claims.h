#pragma once

// The claims of collection and payment management: a claim's rows, the history of an entity's
// claims as the panel shows it, and the entity's information text.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmor::accounts {

struct ClaimDue {
    int document = 0;
    int item = 0;
    Decimal amount;
};

struct Claim {
    int entity = 0;
    QString entityCode, entityName;
    QDate nextCall;
    QString plain, rich;
    bool remind = false;
    QList<ClaimDue> dues;
};

// Writes the claim with `plain` as its text and its due dates, inside the caller's save: its
// number the one after the highest, its key from its own insert. The key, 0 when a write failed.
int Recl_ins(const Claim& claim, const QString& plain, int user, const QString& userName);

// Newest claim first, each opened by a separator line, its date, user and next call, its text
// and its due dates, one line each.
QString Recl_his(int entity);

// The entity's information text: the rich form when it has one, else the plain one.
QString Info_lee(int entity);
// Stores the information text in both forms (none when it holds no text).
bool Info_grb(int entity, const QString& plain, const QString& rich);

} // namespace velmor::accounts
