#pragma once

// A claim recorded from the management panel: the reminder message, the claim and its due dates
// in one save, the claim's number taken inside the lock and its key from its own insert.
#include "core/decimal.h"
#include "core/savelock.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmor {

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

// The claim's key, 0 when nothing was stored (an empty text, or a save that did not commit,
// which was told).
int Recl_grb(SaveForm* form, const Claim& claim);

} // namespace velmor
