#include "framework/convert.h"

#include "core/params.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace velmor {

QColor colorFromSystem(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

int systemFromColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void Colr_fnd(QWidget* control, int bgr)
{
    if (!control)
        return;
    QPalette p = control->palette();
    p.setColor(QPalette::Base, colorFromSystem(bgr));
    control->setPalette(p);
}

int backColor(const QWidget* control)
{
    return control ? systemFromColor(control->palette().color(QPalette::Base)) : 0;
}

int normalColor()
{
    bool ok = false;
    const int c = par().Cfcn_par.toInt(&ok);
    return ok ? c : 16777152;
}

QString LineField::text() const { return box_->text(); }
void LineField::setText(const QString& text) { box_->setText(text); }
void LineField::setBackColor(int bgr) { Colr_fnd(box_, bgr); }

} // namespace velmor
