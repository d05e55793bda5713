#pragma once

// The statements of the value follow-up, one per query kind: the movements of one value, the
// values in a state, the institution's delivered cheques by due date, the values received from or
// delivered to one entity.
#include <QDate>
#include <QString>

namespace velmor {

namespace cval {
inline const QString PNT = QStringLiteral("PNT");
inline const QString CVE = QStringLiteral("CVE");
inline const QString CVP = QStringLiteral("CVP");
inline const QString CVO = QStringLiteral("CVO");
inline const QString CVD = QStringLiteral("CVD");
} // namespace cval

struct ValueQuery {
    QString kind;
    // PNT: the value by its type and number, and its issuer while the entity is asked for.
    int type = 0;
    QString number;
    bool byIssuer = false;
    QString entityType, entityCode; // also the entity of CVO and CVD
    // The period; times ("HH:mm") make CVE read the movements by the documents' creation time.
    bool period = true;
    QDate from, to;
    QString fromTime, toTime;
    // CVE: the state's key, and the cash box and holder when chosen (0 none).
    int state = 0;
    int box = 0;
    int holder = 0;
    // The picked value types and entities ("(...)##text##" as the picking window writes them).
    QString types = QStringLiteral("not (0)##nomb_tvl##");
    QString entities = QStringLiteral("not ('')##nomb_ent##");
};

// The key of a value state by its code ("" when none has it).
QString Eval_key(const QString& code);

// The kind's statement; its columns are those of the kind's list, in order, with the amount
// (named impo_vad) that the running total adds.
QString Cval_sql(const ValueQuery& q);

} // namespace velmor
