#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace velmor {

// One phase of the seeding of a new environment: it reads the reference database open on
// Cnx_auxi and writes the new environment through Cnx_prin. False stops the seeding (the
// statement that failed has already told why).
struct SeedPhase {
    int number = 0;        // its place in the order, 1 to 23
    QString caption;       // progress caption set before it runs; empty keeps the one shown
    QString question;      // asked first (OK runs it, Cancel skips it); empty asks nothing
    QString catalog;       // reference database opened before it when not already open; empty: none
    bool optional = false; // runs only when its catalog's file exists (the Zern3 block)
    QList<int> ticks;      // checklist entries ticked when it ends, or told left out when skipped
    std::function<bool()> run;
};

// Every phase of this build, in order of `number` (seedorder.cpp lists them).
QList<SeedPhase> seedPhases();

// What the generation window shows while the seeding runs; the window sets them, the
// non-interactive generation leaves them empty.
struct SeedProgress {
    std::function<void(const QString&)> caption; // Piecito
    std::function<void(int)> tick;               // Tilde(i) shown
    std::function<void(int)> skip;               // Tilde(i) shown as left out
    std::function<void()> yield;                 // lets pending window events run
};
SeedProgress& seedProgress();

// The initial password of the built-in users, chosen for this generation; no built-in value,
// and empty leaves them without one.
QString& seedInitialPassword();

// Sets the progress caption and yields.
void Seed_cap(const QString& caption);
// Yields to pending window events (the points the phases name).
void Seed_yld();

// Opens the reference catalog ("Zern0", "ZERN" ...) read-only on Cnx_auxi, replacing the one
// held there. False with a message naming the catalog when its file is missing or unreadable.
bool Seed_cat(const QString& catalog);
// Whether the catalog's file exists (the optional block asks it first).
bool Seed_has(const QString& catalog);

// "" when the text can be the initial password of the built-in users, else the Spanish reason:
// it may not be empty, and the start form takes passwords of at most 16 characters.
QString checkInitialPassword(const QString& password);

// Runs the phases in order on Cnx_prin: a phase of the optional block only when its catalog's
// file exists, its catalog opened when it is not the one open, its question asked (Cancel skips
// it), its caption set, then the phase and its tick. False when a phase or a catalog failed.
bool Inic_ent(const QList<SeedPhase>& phases);
bool Inic_ent(); // seedPhases()

// The whole generation of the environment open on Cnx_prin: the schema builders in their order
// (ticks 0 and 1, with their captions), then the seeding.
bool Gene_ent();

// The name an environment is built under: hidden from the environment list by its "#", and
// short enough that the server never cuts it back into the name itself.
QString buildDatabaseName(const QString& name);

// Generates the environment `name`, an empty database of the server, without ever leaving a
// half-built one: `build` runs with Cnx_prin open on a copy of it under buildDatabaseName(), in
// one transaction; the copy replaces the empty database when `build` succeeds and is dropped
// when it fails. Cnx_prin is open on `name` again afterwards. False, after telling why, when the
// environment was not generated (it then stays as it was).
bool generateEnvironment(const QString& name, const std::function<bool()>& build);

} // namespace velmor
