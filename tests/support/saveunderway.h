#pragma once

// Another workstation's save under way: it holds the environment's save lock with its statements
// run in its open transaction, and commits as this workstation's save first waits for the lock, so
// that this save is made right after it, on what it wrote.
#include "core/savelock.h"
#include "platform/db/pgconnection.h"
#include "support/sandbox.h"

#include <QStringList>

#include <poll.h>

#include <gtest/gtest.h>

namespace velmor::test {

class SaveUnderWay final : public SaveLockClock {
public:
    // Runs the other save's statements on the database and puts this clock in the save lock's
    // place; false, with the failure told, when a statement fails.
    bool start(const QStringList& statements, const QString& database = testDatabase())
    {
        other_ = adminConnection(database);
        if (!other_)
            return false;
        holder_ = other_.get();
        QStringList all{QStringLiteral("begin"), QStringLiteral("select pg_advisory_xact_lock(%1)").arg(SaveLockKey)};
        all << statements;
        for (const QString& sql : all)
            if (!other_->exec(sql.toUtf8()).ok()) {
                ADD_FAILURE() << sql.toStdString();
                return false;
            }
        setSaveLockClock(this);
        return true;
    }
    ~SaveUnderWay() override { setSaveLockClock(nullptr); }
    // True once the other save has committed.
    bool committed() const { return other_ && !holder_; }

    qint64 elapsedMs() override { return now_; }
    void wait(int socket, int ms) override
    {
        now_ += ms;
        if (holder_)
            holder_->exec("commit");
        holder_ = nullptr;
        pollfd fd{socket, POLLIN, 0};
        ::poll(&fd, 1, 2000);
    }

private:
    std::unique_ptr<db::PgConnection> other_;
    db::PgConnection* holder_ = nullptr;
    qint64 now_ = 0;
};

} // namespace velmor::test
