#pragma once

#include "core/values.h"

#include <QColor>

#include <memory>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace velmor {

// Colours are kept as the system's integers: blue in the high byte, red in the low one.
QColor colorFromSystem(int bgr);
int systemFromColor(const QColor& c);
// The back colour of an input control, as a system integer (Colr_fnd writes it).
void Colr_fnd(QWidget* control, int bgr);
int backColor(const QWidget* control);
// A text box as the input checks of core (Vali_fch, Vali_hor ...) see it.
class LineField final : public InputField {
public:
    explicit LineField(QLineEdit* box) : box_(box) {}
    QString text() const override;
    void setText(const QString& text) override;
    void setBackColor(int bgr) override;

private:
    QLineEdit* box_;
};
// The current cell of a grid as the input checks see it: only that cell is read, rewritten and
// painted. Without a current cell the field is empty and nothing is written.
class CellField final : public InputField {
public:
    explicit CellField(QTableWidget* grid) : grid_(grid) {}
    // A given cell (Qt's row and column) in place of the current one: the cell just left.
    CellField(QTableWidget* grid, int row, int column) : grid_(grid), row_(row), column_(column), fixed_(true) {}
    QString text() const override;
    void setText(const QString& text) override;
    void setBackColor(int bgr) override;

private:
    int row() const;
    int column() const;
    QTableWidget* grid_;
    int row_ = -1, column_ = -1;
    bool fixed_ = false;
};
// A code field of a look-up as the input checks see it: a text box, or a grid's current cell;
// null for any other control.
std::unique_ptr<InputField> fieldOf(QWidget* control);
// The normal input colour (Cfcn_par) and the colour of a field in error.
int normalColor();
inline constexpr int ErrorColor = 12632319;

// Layout geometry is kept in twips: 15 twips per pixel at 96 dpi.
inline constexpr int TwipsPerPixel = 15;
inline constexpr int twipsToPx(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / TwipsPerPixel; }
inline constexpr int pxToTwips(int px) { return px * TwipsPerPixel; }

} // namespace velmor
