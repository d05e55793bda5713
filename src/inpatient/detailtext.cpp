#include "inpatient/detailtext.h"

#include "framework/convert.h"
#include "framework/richtext.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

QTextEdit* Deta_add(Grid& grid, int row, int column, int columns)
{
    QGroupBox* frame =
        grid.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalles Adicionales"), row, column, 1, columns);
    auto* layout = new QVBoxLayout(frame);
    auto* bar = new QToolBar(frame);
    bar->setObjectName(QStringLiteral("Deta_bar"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* text = new QTextEdit(frame);
    text->setObjectName(QStringLiteral("Deta_trb"));
    text->setAcceptRichText(true);
    text->setMinimumHeight(90);
    Colr_fnd(text, normalColor());
    keepCase(text);
    layout->addWidget(bar);
    layout->addWidget(text, 1);
    Barr_rtf(bar, text);
    return text;
}

} // namespace velmor
