#pragma once

// The validation queue of the laboratory without its window: the finished protocols of the
// user's services, pending or of a period, and the validation of one of them inside the save lock.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmor {

class SaveForm;

// The list's column spec.
QString validationColumns();

struct ValidationFilter {
    QString user;        // the login name: only the protocols of its services
    bool pending = true; // not yet validated, whatever their date; else those of the period
    QDate from = {}, to = {};
};

// The statement of the list.
QString Actu_sql(const ValidationFilter& f);
// The list's rows: key, number, date, patient code and name, professional code and name,
// validating user, validation date and time.
QList<QStringList> Actu_lvw(const ValidationFilter& f);

enum class Validation {
    Validated, // the protocol and its results not validated before now carry the user
    Already,   // another workstation or window validated it first: nothing written
    Missing,   // no longer a finished protocol (re-opened, cancelled or removed): nothing written
    Refused,   // the save lock could not be taken (told by the lock): nothing written
    Failed,    // the write failed: nothing written
};

// The protocol's validation date as the database holds it now; empty when not validated.
QString Fech_aut(int key);
// Validates the protocol of key `key` for `user`: inside the save lock its state is read again,
// then the protocol and its results still without a validating user are stamped with the
// server's date and time, and `log` runs (the work-log entry) in the same transaction.
Validation Auto_prt(SaveForm* form, int key, const QString& user, const std::function<void()>& log = {});

} // namespace velmor
