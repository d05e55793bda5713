#pragma once

#include <QString>

class QComboBox;

namespace velmor {

// Fills a query form's branch combo with the branches the user may query, "<TODAS>" first only
// when none is barred to him, and chooses `selected`. When the branches barred to him cannot be
// counted (the execution layer told why), the combo offers nothing and is marked so that the
// query it filters refuses to run (Cons_eje): a lost answer never opens every branch.
// Whether "<TODAS>" is offered.
bool Sucu_llen(QComboBox* combo, const QString& selected);

} // namespace velmor
