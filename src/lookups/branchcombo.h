#pragma once

#include "lookups/logic/branches.h"

#include <QString>

class QComboBox;

namespace velmor {

// Fills a query form's branch combo with the branches the user may query, "<TODAS>" first only
// when none is barred to him, and chooses `selected`. When the branches barred to him cannot be
// counted (the execution layer told why), the combo offers nothing and is marked so that the
// query it filters refuses to run (Cons_eje): a lost answer never opens every branch.
// Whether "<TODAS>" is offered.
bool Sucu_llen(QComboBox* combo, const QString& selected);

// The branches a query filtered by the combo keeps (see BranchScope): "<TODAS>" counts only when
// Sucu_llen offered it, so a combo filled otherwise keeps only the branches it lists.
BranchScope Sucu_scp(const QComboBox* combo);

} // namespace velmor
