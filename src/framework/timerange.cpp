/*
 * Flips two time boxes together, the first one's own hidden state deciding for both, so a hidden
 * range holds no text.
 */
#include "framework/timerange.h"

#include <QLineEdit>

namespace velmor {

void Hora_rng(QLineEdit* from, QLineEdit* to)
{
    if (!from || !to)
        return;
    if (from->isHidden()) {
        from->setText(QStringLiteral("00:00"));
        to->setText(QStringLiteral("23:59"));
        from->show();
        to->show();
    } else {
        from->clear();
        to->clear();
        from->hide();
        to->hide();
    }
}

} // namespace velmor
