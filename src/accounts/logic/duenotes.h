#pragma once

// The due dates of an account list changed by hand: a new due date, expected payment date,
// observation and the document's locator; and the numbered notes of a due date.
#include "core/savelock.h"

#include <QList>
#include <QString>

namespace velmor::accounts {

// A due date of a list row: its document and its number.
struct DueKey {
    int document = 0;
    int item = 0;
};

struct DueFields {
    bool found = false;
    QString due, expected, locator, observation; // dates as dd/mm/yyyy, empty for none
};
DueFields Venc_lee(const DueKey& key);

// Writes the fields into every due date in one save: the due date only when one is given, the
// expected date (none when empty), the observation upper-cased (none when blank) and, with
// `locator`, the document's locator. True when the save committed.
bool Venc_grb(SaveForm* form, const QList<DueKey>& keys, const QString& due, const QString& expected,
              const QString& observation, const QString* locator);

// Adds the note to every due date in one save, each numbered inside the lock after the highest
// it has. The texts are stored as typed, the plain one without its trailing blanks.
bool Nota_grb(SaveForm* form, const QList<DueKey>& keys, const QString& plain, const QString& rich,
              const QString& userName);
// The notes of a due date as the panel shows them: "user (date time)", then the note, a line each.
QString Nota_txt(const DueKey& key);

} // namespace velmor::accounts
