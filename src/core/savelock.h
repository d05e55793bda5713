#pragma once

#include <QString>

#include <functional>

namespace velmor {

// What the save lock needs of the form that saves: its "Aceptar" command and menu item are
// switched off while a save runs (the next action switches them on again).
class SaveForm {
public:
    virtual ~SaveForm() = default;
    virtual void disableAccept() = 0;
};

// The waiting clock of the save lock: a monotonic time and a short pause during which window
// events keep running. Tests replace it to move time on at will.
class SaveLockClock {
public:
    virtual ~SaveLockClock() = default;
    virtual qint64 elapsedMs() = 0;
    virtual void pause(int ms) = 0;
};
void setSaveLockClock(SaveLockClock* clock); // nullptr restores the real one

// The advisory lock that serialises the saves of every workstation of an environment.
inline constexpr qint64 SaveLockKey = 0x56454C4D4F52; // "VELMOR"

// Every save runs between Bloq_exc(true, ...) and Bloq_exc(false, ...) on Cnx_prin.
// Begin queues this session in BLOQUEOS_PRIN (so the console shows who waits and who saves),
// opens the transaction, waits for the environment's save lock, and runs the process's start
// statement. End runs the end statement, commits, and leaves the queue. Both return false when
// the save cannot go on or did not commit: then nothing of it was written and the lock is free.
// A begin that returned false has already ended everything: no end call follows it. One save
// runs at a time on a workstation; a second begin while one waits is refused.
bool Bloq_exc(bool begin, SaveForm* form, const QString& process);

} // namespace velmor
