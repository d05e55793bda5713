#pragma once

// The category editor of the attributes and the profiles: a record's categories in one list,
// those in use marked and protected, 32 blank rows after the loaded ones for new categories.
#include "lookups/logic/codes.h"

#include <QTreeWidget>

#include <functional>

namespace velmor {

class CategoryList : public QTreeWidget {
    Q_OBJECT
public:
    // Columns: the in-use mark "*", the code (hidden), the description, the display order.
    enum Column { Mark = 0, Code, Name, Order };
    struct Style {
        bool withOrder = false;       // the display order is shown
        bool redInUse = false;        // a category in use is red as well as bold
        bool deleteClearsAll = false; // Delete empties code and order too, not only the description
    };
    CategoryList(QWidget* parent, const QString& name, Style style);

    // Fills from a query of (part, code, description, order): part 0 is a category; any other
    // part marks the category of that code as in use. Then the blank rows.
    void Cate_crg(const QString& sql);
    // The rows in their current sequence.
    QList<Category> rows() const;
    bool inUse(int row) const;
    // The save: the record's stored categories (of `table` under `where`) are replaced by the
    // rows with a description, new ones numbered after the highest code stored before the save.
    // `values` gives the values of one row for the listed columns. False when a statement failed.
    bool Cate_grb(const QString& table, const QString& codeColumn, const QString& where, const QString& columns,
                  const std::function<QString(const Category&)>& values) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    QTreeWidgetItem* addRow(const QString& code, const QString& name, const QVariant& order);
    Style style_;
};

} // namespace velmor
