#include "framework/vocabulary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace velmor {

QGroupBox* Fram_new(QWidget* parent, const QString& name, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

Grid::Grid(QWidget* parent) : parent_(parent)
{
    grid_ = qobject_cast<QGridLayout*>(parent->layout());
    if (!grid_)
        grid_ = new QGridLayout(parent);
}

QGroupBox* Grid::frame(const QString& name, const QString& caption, int row, int column, int rows, int columns)
{
    QGroupBox* g = Fram_new(parent_, name, caption);
    place(g, row, column, rows, columns);
    return g;
}

void Grid::place(QWidget* w, int row, int column, int rows, int columns)
{
    grid_->addWidget(w, row, column, rows, columns);
}

void Grid::stretch(int column) { grid_->setColumnStretch(column, 1); }

QLayout* rowLayout(QGroupBox* frame)
{
    if (QLayout* l = frame->layout())
        return l;
    return new QHBoxLayout(frame);
}

OptionGroup::OptionGroup(QWidget* parent, const QString& name, const QString& caption) : QGroupBox(caption, parent)
{
    setObjectName(name);
}

QRadioButton* OptionGroup::add(const QString& name, const QString& caption, const QString& code)
{
    auto* r = Row_add<QRadioButton>(this, name, caption);
    if (!buttons_.isEmpty())
        QWidget::setTabOrder(buttons_.last(), r);
    buttons_.append(r);
    codes_.append(code);
    return r;
}

void OptionGroup::setCode(const QString& code)
{
    for (int i = 0; i < buttons_.size(); ++i) {
        QRadioButton* r = buttons_[i];
        const bool on = codes_[i] == code;
        if (r->isChecked() == on)
            continue;
        // Unchecking the checked one needs the exclusivity off for a moment.
        r->setAutoExclusive(false);
        r->setChecked(on);
        r->setAutoExclusive(true);
    }
}

QString OptionGroup::code() const
{
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return codes_[i];
    return QString();
}

} // namespace velmor
