#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace velmor {

// The alerts attached to a record: of a patient ("PACI", by its code), a medicine ("MEDI", by
// its code) or an entity ("ENTI", by its key). Other kinds hold no alerts here.
namespace alerts {

bool served(const QString& kind);

// The record's alerts, with the common aliases secu_avi, fech_avi, usua_avi, avis_avi, and
// usua_key (the writer's key, for entities), by sequence. Empty for a kind not served.
QString readSql(const QString& kind, const QString& record);

// One alert as the window holds it at the confirmation.
struct Line {
    // As stored and not changed by the user: the stored date and writer are kept. Otherwise
    // the shown date (dd/mm/yyyy, midnight) and writer's name are written.
    bool kept = false;
    QDateTime storedDate;
    QString storedUser;
    QVariant storedUserKey;
    QString date; // dd/mm/yyyy
    QString user;
    QString text;
};

// Replaces the record's alerts by the lines, numbered from 1 in order. Runs inside the caller's
// transaction; false when a statement failed or the record does not exist.
bool write(const QString& kind, const QString& record, const QList<Line>& lines);

} // namespace alerts
} // namespace velmor
