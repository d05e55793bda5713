#pragma once

// The stock masters without their windows: warehouses with their admitted users, stock states,
// the locations of a warehouse, and the price lists as other forms look them up.
#include <QList>
#include <QString>
#include <QVariant>

namespace velmor {

// What a look-up by code found: no record, a cancelled one, or the record and its name.
struct CodeFound {
    enum State { Missing, Cancelled, Found } state = Missing;
    QString name;
};

// The warehouse of a code.
CodeFound Alma_bus(const QString& code);
// Every user and work group not cancelled, by name: name, key, whether the warehouse (key)
// admits it, and its kind ("U" a user).
QString Alma_usu_sql(const QString& warehouse);
// Inside the caller's save: the warehouse kept to its admitted users, or open to every one.
bool Alma_res(const QString& warehouse, bool restricted);

// The locations of a warehouse (key), by code.
struct Location {
    QString code, priority;
    QVariant width, height, depth;
};
QList<Location> Ubic_alm(const QString& warehouse);

// The price list of a code; with a user (key, 0 for none) a restricted list only when the user
// is admitted with the update right.
CodeFound List_bus(const QString& code, int user);
// The display orders 1° to 10° and the origins of prices (data types of the area "ODP").
QString Oexh_cbx_sql();
QString Orig_cbx_sql();

} // namespace velmor
