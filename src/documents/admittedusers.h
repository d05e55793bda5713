#pragma once

// The admitted users of a restricted master: the check box "Restringido", bound to the record's
// restriction column, and the list of every user and work group not cancelled, those admitted to
// the record ticked. Payment conditions, branches, markets and document types keep them.
#include <QObject>
#include <QString>

class QCheckBox;
class QGroupBox;
class QTreeWidget;

namespace velmor {

class Record;

class AdmittedUsers final : public QObject {
    Q_OBJECT
public:
    // The controls in `frame` ("Usuarios Admitidos"); `column` the record's restriction column,
    // `usersTable` the table of (record key, usua_rgt) pairs keyed by the record's key column.
    AdmittedUsers(Record& record, QGroupBox* frame, const QString& column, const QString& usersTable);

    QCheckBox* Rest_trb;
    QTreeWidget* Rest_lvw;

    // Before the record's columns are restored: the box unticked and the list emptied, so that a
    // restored restriction lists the users of the record just read.
    void reset();
    // Rewrites the record's rows of the users table from the ticks (none unless restricted),
    // inside the caller's transaction. False when a statement failed.
    bool save(int key) const;

private:
    void fill();

    Record& record_;
    QString table_;
};

} // namespace velmor
