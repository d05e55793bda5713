#include "framework/convert.h"

#include "core/params.h"
#include "framework/listviews.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVariant>
#include <QWidget>

namespace velmor {

QColor colorFromSystem(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

int systemFromColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

namespace {

quint64& refusals()
{
    static quint64 count = 0;
    return count;
}

// The controls that carry a refusal's mark. Every pass over a form asks each control whether
// it is refused, and a lookup of a property not there is a search by name through the class
// and its dynamic properties: the set answers "not refused" at once. A pointer left behind by a
// deleted control only sends its successor at that address to the property, which answers.
QSet<const QObject*>& marked()
{
    static QSet<const QObject*> controls;
    return controls;
}

} // namespace

void Colr_fnd(QWidget* control, int bgr)
{
    if (!control)
        return;
    if (bgr != ErrorColor && marked().remove(control)) {
        control->setProperty("refusal", QVariant());
        control->setProperty("refusalOrder", QVariant());
    }
    const QColor color = colorFromSystem(bgr);
    // A combo that takes no typing draws its face with the button colour, not the base one, and so
    // does a push button (the one a group of codes is painted with).
    const bool combo = qobject_cast<QComboBox*>(control) != nullptr || qobject_cast<QPushButton*>(control) != nullptr;
    const QPalette& now = control->palette();
    // Clearing a form paints every box its normal colour again: one that has it already is left
    // alone, its change would only repaint it. Asked of the palette as it is: a copy changed
    // only to compare it copied every colour of every box the clearing passed.
    // Compared with the plain brush of the colour without making one: each brush made holds its
    // own copy of the colour, and a clearing asks it of every box.
    const auto holds = [&now, &color](QPalette::ColorRole role) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            if (!now.isBrushSet(group, role))
                return false;
            const QBrush& brush = now.brush(group, role);
            if (brush.style() != Qt::SolidPattern || brush.color() != color || brush.transform() != QTransform())
                return false;
        }
        return true;
    };
    if (holds(QPalette::Base) && (!combo || holds(QPalette::Button)))
        return;
    QPalette p = now;
    p.setColor(QPalette::Base, color);
    if (combo)
        p.setColor(QPalette::Button, color);
    control->setPalette(p);
}

void Refu_box(QWidget* box, const QString& message, bool told)
{
    if (!box)
        return;
    Colr_fnd(box, ErrorColor);
    marked().insert(box);
    box->setProperty("refusal", message);
    box->setProperty("refusalOrder", told ? ++refusals() : 0);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        box->setProperty("refusedText", line->text());
}

QString refusalOf(const QWidget* box)
{
    if (!box || !marked().contains(box))
        return QString();
    // A text box holds the refusal of the text it was refused for: one emptied or rewritten
    // since (the check put the value back, the program filled it) is no longer refused.
    if (auto* line = qobject_cast<const QLineEdit*>(box);
        line && line->text() != box->property("refusedText").toString())
        return QString();
    return box->property("refusal").toString();
}

quint64 refusalCount() { return refusals(); }

quint64 noteRefusal() { return ++refusals(); }

quint64 refusalOrder(const QWidget* box)
{
    return box && marked().contains(box) ? box->property("refusalOrder").toULongLong() : 0;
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
void LineField::refuse(const QString& message) { Refu_box(box_, message); }

QString CellField::text() const { return cellText(grid_, grid_->currentRow(), grid_->currentColumn()); }
void CellField::setText(const QString& text) { setCell(grid_, grid_->currentRow(), grid_->currentColumn(), text); }
void CellField::setBackColor(int bgr)
{
    const int row = grid_->currentRow(), column = grid_->currentColumn();
    if (row < 0 || column < 0)
        return;
    QTableWidgetItem* cell = grid_->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        grid_->setItem(row, column, cell);
    }
    cell->setBackground(colorFromSystem(bgr));
}

std::unique_ptr<InputField> fieldOf(QWidget* control)
{
    if (auto* grid = qobject_cast<QTableWidget*>(control))
        return std::make_unique<CellField>(grid);
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return std::make_unique<LineField>(box);
    return nullptr;
}

} // namespace velmor
