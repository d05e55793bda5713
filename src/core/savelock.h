#pragma once

#include <QString>

#include <functional>

namespace velmor {

// What the save lock needs of the form that saves: its "Aceptar" command and menu item are
// switched off while a save runs, and on again when the save is refused or fails.
class SaveForm {
public:
    virtual ~SaveForm() = default;
    virtual void disableAccept() = 0;
    virtual void enableAccept() {}
};

// The waiting clock of the save lock: a monotonic time, and a wait of at most `ms` that ends
// early once the socket has something to read, during which window events keep running.
// Tests replace it to move time on at will.
class SaveLockClock {
public:
    virtual ~SaveLockClock() = default;
    virtual qint64 elapsedMs() = 0;
    virtual void wait(int socket, int ms) = 0;
};
void setSaveLockClock(SaveLockClock* clock); // nullptr restores the real one

// The advisory lock that serialises the saves of every workstation of an environment.
inline constexpr qint64 SaveLockKey = 0x56454C4D4F52; // "VELMOR"

// Every save runs between Bloq_exc(true, ...) and Bloq_exc(false, ...) on Cnx_prin.
// Begin queues this session in BLOQUEOS_PRIN (so the console shows who waits and who saves),
// opens the transaction, waits on the server for the environment's save lock, and runs the
// process's start statement. End runs the end statement, commits, and leaves the queue. Both
// return false when the save cannot go on or did not commit: then nothing of it was written and
// the lock is free. A begin that returned false has already ended everything: no end call
// follows it. One save runs at a time on a workstation; a second begin while one waits is
// refused. A commit whose reply was lost with the connection is asked about again once
// reconnected, and the user is told whether it was kept.
bool Bloq_exc(bool begin, SaveForm* form, const QString& process);

enum class SaveResult { Committed, Refused, Declined, Failed };

// One save: the lock, the body's statements, the commit. The body returns false to undo all it
// did. Nothing of a save that did not commit was kept, and the form's "Aceptar" and the frame's
// timers are as before it:
//   Refused   another save of this workstation is under way (told); nothing was sent;
//   Declined  the body gave up with every statement sound: the caller tells the body's reason;
//   Failed    a statement failed or the connection was lost (the start, the lock's request, the
//             body or the commit): what the body concluded from its reads is no answer, so the
//             caller tells SaveFailed, never that conclusion.
// The lock's request travels with the body's first statement that must answer.
SaveResult Grab_exc(SaveForm* form, const QString& process, const std::function<bool()>& body);

// How long the last save held the lock, in milliseconds: from its grant reaching this
// workstation to the commit's reply (what the benchmarks print).
double lastSaveLockHoldMs();

// What the user is told of a save that failed: nothing of it was kept.
inline const QString SaveFailed = QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!");
// Tells a save that did not commit (Failed): SaveFailed, unless its commit's reply was lost and
// the server could not say whether it was kept, which the user was told already.
void Mens_fal();

} // namespace velmor
