#pragma once

#include <QDate>
#include <QString>

namespace velmor {

// The two lists of the message queries: what the user sent, what the user received.
inline const QString SentMessages = QStringLiteral("ENV");
inline const QString ReceivedMessages = QStringLiteral("REC");

// Access level 9 or more, read as a number, sees every user's messages; anything else (a
// lower number, or a level that is no number) only the user's own.
bool seesEveryMessage(const QString& level);

// Cons_mns: the messages written by users ("M") whose due time lies from `from` at midnight up
// to the midnight after `to` (both ends included), optionally only those whose subject or plain
// text holds the filter (upper-cased, as typed otherwise), the user's own unless the level sees
// every message. Fields: key, then the five columns of the mode's list. Sent rows come newest
// first; received rows by the time they were seen, newest first, the rows never seen last.
QString Cons_mns(const QString& mode, const QDate& from, const QDate& to, const QString& filter, const QString& level,
                 const QString& userKey);

// The list's column spec of the mode: a hidden key column, then the five columns.
QString Cols_mns(const QString& mode);

} // namespace velmor
