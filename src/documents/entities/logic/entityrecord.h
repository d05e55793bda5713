#pragma once

// The statements of the entity form's record: its read, its main row through the entity
// procedure, the type's scripts, the grouping entity, the phone-book entry and a change of type.
#include <QDate>
#include <QString>

namespace velmor {

// The caption of the entity form for its type: "ENTIDADES" in `caption` replaced by the type's
// name (customers, grouped customers, prospects, suppliers, grouped suppliers), the rest kept.
QString Enti_cap(const QString& caption, const QString& type);
// The grouping type a new entity of the type groups under: customers' for the "C" types, else
// suppliers'.
QString Agru_def(const QString& type);

// The read of the entity of the type by its code, every column of the entity view.
QString Enti_sql(const QString& type, const QString& code);

// A validity date as the entity procedure takes it: yyyymmdd, "" (Null) for none or before 1900.
QString Vali_arg(const QDate& date);

// The main row as the entity procedure writes it.
struct EntityRow {
    QString action, code, type, name;
    QDate from, to;
    bool restricted = false;
    QString account;
};
// Writes the row (or, for "Anular" and "Eliminar", finds it) and returns its key, 0 when the
// procedure gave none.
int Enti_act(const EntityRow& row, const QString& userKey);

// A type script as it runs: every "@ENTI" replaced by the key (Null for 0), double quotes
// turned into apostrophes. The key is a number, never a text from the screen.
QString Scri_txt(const QString& script, int key);
// Runs a non-empty type script as one batch; true when empty or it ran.
bool Scri_run(const QString& script, int key);

// The set item of the detail row that points at the grouping entity of type and code (Null
// when there is none).
QString Agru_set(const QString& type, const QString& code);

// The entity's shared phone-book entry (key: type followed by code) replaced by one of the
// user's, kind "G".
bool Agen_grb(const QString& type, const QString& code, const QString& user, const QString& name, const QString& phone,
              const QString& mail);

// The entity of the key moved to another type under a new code; the key and every row tied to
// it stay.
bool Tipo_grb(int key, const QString& type, const QString& code);

} // namespace velmor
