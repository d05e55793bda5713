#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace velmor {

// One phase of the seeding of a new environment: it reads the reference database open on
// Cnx_auxi and writes the new environment through Cnx_prin. False stops the seeding (the
// statement that failed has already told why).
struct SeedPhase {
    int number = 0;    // its place in the order, 1 to 23
    QString caption;   // progress caption set before it runs; empty keeps the one shown
    QString question;  // asked first (OK runs it, Cancel skips it); empty asks nothing
    QString catalog;   // reference database opened before it when not already open; empty: none
    bool optional = false; // runs only when its catalog's file exists (the Zern3 block)
    int tick = -1;     // checklist entry ticked when it ends; -1 none
    std::function<bool()> run;
};

// Every phase of this build, in order of `number` (seedorder.cpp lists them).
QList<SeedPhase> seedPhases();

// What the generation window shows while the seeding runs; the window sets them, the
// non-interactive generation leaves them empty.
struct SeedProgress {
    std::function<void(const QString&)> caption; // Piecito
    std::function<void(int)> tick;                // Tilde(i) shown
    std::function<void()> yield;                  // lets pending window events run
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

} // namespace velmor
