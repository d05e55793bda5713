#include "framework/FrmMDIS.h"

#include <QMdiArea>

namespace velmor {

FrmMDIS::FrmMDIS(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FrmMDIS"));
    setWindowTitle(QStringLiteral("Velmor"));
    area_->setObjectName(QStringLiteral("Area_mdi"));
    setCentralWidget(area_);
    resize(1024, 720);
}

} // namespace velmor
