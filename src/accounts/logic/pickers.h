#pragma once

// The statements behind the account forms' filters: the branches a user may query (the shared
// ones) and the picking lists of markets, entities and document types.
#include "lookups/logic/branches.h"

#include <QString>

namespace velmor::accounts {

// The picking lists, each as code "col1" and name "col2".
QString Merc_lst_sql();
// The entities of the type.
QString Enti_lst_sql(const QString& entityType);
// The document types that move the current account and that the entity type may use.
QString Tcom_lst_sql(const QString& entityType);

// The name of the entity type.
QString Tent_nom(const QString& entityType);

} // namespace velmor::accounts
