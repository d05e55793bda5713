#include "inpatient/queryform.h"

#include "framework/bindings.h"

#include <QComboBox>

namespace velmor {

void Llen_tpl(QComboBox* combo)
{
    Llen_mae(combo, QStringLiteral("TIPOPLAZ_PRIN"), {}, true);
    combo->setCurrentIndex(-1);
}

} // namespace velmor
