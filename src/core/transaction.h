#pragma once

#include "core/connection.h"

namespace velmor {

// A piece of work that must stand or fall as a whole: it joins the transaction already open on
// the connection (its owner commits or rolls back) or, without one, opens its own, which is
// rolled back unless it is committed.
class Transaction {
public:
    explicit Transaction(const ConnectionPtr& cnx = nullptr);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when a transaction of its own could not be opened: nothing may run then.
    bool begun() const { return begun_; }
    bool own() const { return own_; }
    // Its own: commits, false when it rolled back instead. Joined: the owner commits later;
    // false when a statement of that transaction already failed.
    bool commit();
    // Its own: rolls back now. Joined: the owner decides.
    void rollback();

    // Runs the body in such a transaction; commits only when the body returned true.
    template <typename Body>
    static bool run(const ConnectionPtr& cnx, Body body)
    {
        Transaction t(cnx);
        return t.begun() && body() && t.commit();
    }

private:
    ConnectionPtr cnx_;
    bool own_ = false;
    bool begun_ = false;
    bool open_ = false; // its own, begun and not yet ended
};

} // namespace velmor
