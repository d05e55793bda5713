/*
 * Builds the detail frame and returns its text box, through whose parent a caller can reach the
 * frame.
 */
#include "inpatient/detailtext.h"

#include "framework/vocabulary.h"

#include <QBoxLayout>
#include <QTextEdit>
#include <QToolBar>

namespace velmor {

QTextEdit* Deta_add(Grid& grid, int row, int column, int columns)
{
    QGroupBox* frame = grid.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalles Adicionales"),
                                  {row, column, 1, columns}, Lay::Stack);
    auto* bar = Ctrl_new<QToolBar>(frame, QStringLiteral("Deta_bar"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QTextEdit* text = Rich_box(frame, QStringLiteral("Deta_trb"), bar);
    text->setMinimumHeight(90);
    // Spare height goes to the text; the cast relies on Lay::Stack giving a box layout.
    static_cast<QBoxLayout*>(frame->layout())->setStretchFactor(text, 1);
    return text;
}

} // namespace velmor
