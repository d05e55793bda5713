/*
 * Work joins the connection's open transaction or opens its own, and an object that joined never
 * ends it; an owner rolls back on destruction.
 */
#include "core/transaction.h"

#include "core/sqlexec.h"

namespace velmor {

Transaction::Transaction(const ConnectionPtr& cnx) : cnx_(cnx ? cnx : Cnx_prin)
{
    if (!cnx_)
        return;
    own_ = !Tran_act(cnx_);
    begun_ = !own_ || Tran_ini(cnx_);
    open_ = own_ && begun_;
}

Transaction::~Transaction() { rollback(); }

bool Transaction::commit()
{
    if (!begun_)
        return false;
    if (!own_)
        return !cnx_->transactionFailed();
    if (!open_)
        return false;
    // Cleared first, so the destructor does not roll back after the commit.
    open_ = false;
    return Tran_fin(cnx_);
}

void Transaction::rollback()
{
    if (!open_)
        return;
    open_ = false;
    Tran_anu(cnx_);
}

} // namespace velmor
