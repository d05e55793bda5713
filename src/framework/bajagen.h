#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace velmor {

class SaveForm;

// What a cancel-and-delete rule did. A refusal is not shown by the rule: it runs inside the save
// lock, and the refusal is told (tell()) once the lock is released. A refusal or a failure
// writes nothing and must not be reported as success nor logged.
struct Baja {
    enum class Outcome {
        Nothing, // another action, or no record (key Null): nothing changed
        Done,    // cancelled, restored or deleted
        Refused, // a reference (or a cancelled journal entry) blocks the action
        Failed,  // a statement failed (already shown by the SQL layer); nothing was kept
    };
    Outcome outcome = Outcome::Nothing;
    QString message; // the refusal to tell, style 16; empty when there is nothing to tell

    bool ok() const { return outcome == Outcome::Nothing || outcome == Outcome::Done; }
    bool refused() const { return outcome == Outcome::Refused; }
    // Shows the refusal, if any.
    void tell() const;
};

// The generic rule. `records`: "[MAIN].key,[DETAIL].key,..." (main table first); `references`:
// "[TABLE].column,..." (may be empty); `key`: the record's key as a literal (Lite_rgt or
// Lite_txt). "Anular" toggles the main row's anul between now and Null; "Eliminar" refuses with
// the first referencing table found, else deletes the listed rows in order.
Baja Baja_gen(const QString& action, const QString& records, const QString& key, const QString& references);

// The reference search of Baja_gen alone, for a record whose references hold another value than
// the key its rows are deleted by: Refused naming the first referencing table that holds `value`,
// Failed when the search could not run, else Nothing.
Baja Baja_ref(const QString& value, const QString& references);

// The fixed rules: numeric keys (a key of 0 is no record) and codes (a blank code is none).
Baja Carg_baj(const QString& action, const QVariant& carg_rgt);
Baja Obra_baj(const QString& action, const QVariant& obra_rgt);
Baja Paci_baj(const QString& action, const QVariant& paci_rgt);
Baja Prac_baj(const QString& action, const QString& prac_pra);
Baja Pres_baj(const QString& action, const QString& pres_pre);
Baja Prof_baj(const QString& action, const QVariant& prof_rgt);
Baja Usua_baj(const QString& action, const QString& usua_usu);
Baja Arti_baj(const QString& action, const QVariant& arti_rgt);
Baja Asie_baj(const QString& action, const QVariant& asie_rgt);
Baja Cheq_baj(const QString& action, const QString& cheq_che);

// Runs a rule inside the exclusive save lock of the process and tells a refusal after the lock
// is released. True only when the rule acted and the save committed.
bool Baja_exc(SaveForm* form, const QString& process, const std::function<Baja()>& rule);

} // namespace velmor
