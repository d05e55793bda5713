#pragma once

// The admitted users of a restricted master: the check box "Restringido", bound to the record's
// restriction column, and the list of every user and work group not cancelled, those admitted to
// the record ticked. Payment conditions, branches, markets and document types keep them; the
// entities keep with each admitted user whether he may use the entity in documents and see its
// current account.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class Record;

class AdmittedUsers final : public QObject {
    Q_OBJECT
public:
    // The controls in `frame` ("Usuarios Admitidos"); `column` the record's restriction column,
    // `usersTable` the table of (record key, usua_rgt) pairs keyed by the record's key column.
    AdmittedUsers(Record& record, QGroupBox* frame, const QString& column, const QString& usersTable);
    // Unbound, for a record whose key its form gives (`key`, 0 while none is loaded): the list
    // of `spec` shows the user, one "OK" column per flag column of `flags` and the user's key;
    // ticking a row ticks every selected row with all flags, a click on a flag's heading turns
    // that flag over on the selected ticked rows.
    // With `keyFirst` the user's key comes right after the name and each flag is shown as the
    // report icon "Ok" (granted) or "Blanco".
    AdmittedUsers(QGroupBox* frame, const QString& usersTable, const QString& keyColumn, std::function<int()> key,
                  const QString& spec, const QStringList& flags, bool keyFirst = false);

    QCheckBox* Rest_trb;
    QTreeWidget* Rest_lvw;

    // Before the record's columns are restored: the box unticked and the list emptied, so that a
    // restored restriction lists the users of the record just read.
    void reset();
    // Rewrites the record's rows of the users table from the ticks (none unless restricted),
    // inside the caller's transaction. False when a statement failed.
    bool save(int key) const;

private:
    void build(QGroupBox* frame);
    void fill();
    void spread(QTreeWidgetItem* clicked);
    void flip(int column);
    int userColumn() const;
    int flagColumn(int flag) const;
    bool granted(const QTreeWidgetItem* row, int column) const;
    void grant(QTreeWidgetItem* row, int column, bool on) const;

    QString table_;
    QString keyColumn_;
    std::function<int()> key_;
    QStringList flags_;
    bool spreading_ = false;
    bool keyFirst_ = false;
};

} // namespace velmor
