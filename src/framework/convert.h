#pragma once

#include "core/values.h"
#include "framework/twips.h"

#include <QColor>

#include <memory>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace velmor {

// Colours are kept as the system's integers: blue in the high byte, red in the low one.
QColor colorFromSystem(int bgr);
int systemFromColor(const QColor& c);
// The back colour of an input control, as a system integer (Colr_fnd writes it). Any colour but
// the error one takes away the mark of a refusal (Refu_box).
void Colr_fnd(QWidget* control, int bgr);
// A box whose check refused what it holds when it was left: painted in error and marked with the
// message, so that the form's confirmation stops on it instead of saving the value refused.
// Marked `told` false, its message is told by every confirmation it stops, also the first.
void Refu_box(QWidget* box, const QString& message, bool told = true);
// The message of the box's refusal, or "" when it holds none.
QString refusalOf(const QWidget* box);
// The order of the refusals: a mark made after this number was taken is newer.
quint64 refusalCount();
// Counts a refusal told elsewhere (a grid's cell) and gives its order.
quint64 noteRefusal();
quint64 refusalOrder(const QWidget* box);
int backColor(const QWidget* control);
// A text box as the input checks of core (Vali_fch, Vali_hor ...) see it.
class LineField final : public InputField {
public:
    explicit LineField(QLineEdit* box) : box_(box) {}
    QString text() const override;
    void setText(const QString& text) override;
    void setBackColor(int bgr) override;
    void refuse(const QString& message) override;

private:
    QLineEdit* box_;
};
// The current cell of a grid as the input checks see it: only that cell is read, rewritten and
// painted. Without a current cell the field is empty and nothing is written.
class CellField final : public InputField {
public:
    explicit CellField(QTableWidget* grid) : grid_(grid) {}
    QString text() const override;
    void setText(const QString& text) override;
    void setBackColor(int bgr) override;

private:
    QTableWidget* grid_;
};
// A code field of a look-up as the input checks see it: a text box, or a grid's current cell;
// null for any other control.
std::unique_ptr<InputField> fieldOf(QWidget* control);
// The normal input colour (Cfcn_par) and the colour of a field in error.
int normalColor();
inline constexpr int ErrorColor = 12632319;

} // namespace velmor
