#pragma once

#include "core/decimal.h"
#include "framework/typing.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QKeyEvent;
class QTableWidget;

namespace velmor {

// How a column of a typed-into grid takes input. Amount and Whole cells are rewritten through
// the mask when they are left; a cap above 0 stops typing at that many characters. A column
// that keeps zero (a price: 0 is a price, an empty cell is none) shows a 0 and leaves only a
// blank cell empty; elsewhere 0 shows as an empty cell. A number that does not read
// whole stays as typed and is refused (refusal), in an Amount column also one with more decimals
// than `decimals` (the scale of its column) or, when it is not given, than its mask shows. A
// Whole column rounds a decimal part, or drops it where it truncates.
struct SheetColumn {
    enum Kind { Fixed, Text, Amount, Whole } kind = Fixed;
    int cap = 0;
    QString mask;
    bool keepsZero = false;
    bool truncates = false;
    int decimals = -1;
};

// A grid that the form types into itself, cell by cell, instead of editing in place: a typed
// character is appended to the current cell, Backspace removes the last one, Delete empties
// the cell, and the cell is rewritten when it is left. Row numbers are the system's: row 0 is
// the heading, row 1 the first data row (Qt row 0).
//
// An Amount or Whole cell keeps its exact value beside the text it shows (as listviews' cells
// do): the mask only shapes the text, and amount() gives the value.
class Sheet : public QObject {
    Q_OBJECT

public:
    explicit Sheet(QTableWidget* grid); // owned by the grid; installs the key handling
    // The sheet of a grid, or null.
    static Sheet* of(const QTableWidget* grid);

    QTableWidget* grid() const;
    void setColumn(int column, const SheetColumn& how); // columns never set are Fixed
    // From `from` through the last, columns added later included (a grid whose columns follow
    // its data); setColumn afterwards still sets one of them.
    void setColumns(int from, const SheetColumn& how);
    SheetColumn column(int column) const;
    // An extra rule for typing into a cell (maxima only on some rows). Backspace and Delete
    // do not ask it: a value that cannot be typed can still be shortened or emptied.
    void setAdmits(std::function<bool(int row, int column)> f);
    // After a left cell was rewritten; the cell left is the grid's current cell while f runs.
    void onLeave(std::function<void(int row, int column)> f);
    // The form's own keys come first (Insert, "+", Enter); true = taken.
    void onKey(std::function<bool(QKeyEvent*)> f);

    // Why a numeric cell's typed text is refused ("" when it reads, or was given a value): a text
    // that is no number written whole; and the first such cell of the sheet.
    QString refusal(int row, int column) const;
    QString refusal() const;
    // The order of the last refusal told on leaving a cell (see refusalCount).
    quint64 refusalOrder() const;
    int lines() const;                          // data rows; system row 0 is the heading
    int addLine(const QStringList& cells = {}); // appends; returns its row number (1-based)
    void removeLine(int row);
    void clearLines();
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text); // Amount/Whole columns normalise it
    Decimal amount(int row, int column) const;              // exact value of the cell; blank = 0
    bool isBlank(int row, int column) const;
    void setAmount(int row, int column, const Decimal& value); // through the mask; 0 empty unless kept
    bool takesInput(int row, int column) const;                // typing is appended here
    void commit();                                             // rewrites the current cell as if left
    void paint();                                              // input cells get the normal input colour

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool key(QKeyEvent* k);
    void edit(int row, int column, const QString& text);
    void leave(int row, int column);
    void rewrite(int row, int column);

    QTableWidget* grid_;
    QMap<int, SheetColumn> columns_;
    int tailFrom_ = -1;
    SheetColumn tail_;
    std::function<bool(int, int)> admits_;
    std::function<void(int, int)> leave_;
    std::function<bool(QKeyEvent*)> key_;
    // The cell last rewritten on leaving, until it is typed into or another cell is entered:
    // leaving it again (focus lost, then another cell chosen) rewrites nothing twice.
    int leftRow_ = -1;
    int leftColumn_ = -1;
    bool quiet_ = false; // rows are being removed: no cell is left
    bool leaving_ = false;
    quint64 refused_ = 0;
};

} // namespace velmor
