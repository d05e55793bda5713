#pragma once
// A form filled as its sections leave it once typed, for tests that accept a document without
// typing every key: a value into a named control, a choice into a combo, rows into a grid.
#include "framework/combos.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace velmor::test {

// A line edit's or label's text, or a date box's date (dd/MM/yyyy).
inline void setField(QWidget* root, const char* name, const QString& value)
{
    QWidget* w = root->findChild<QWidget*>(QLatin1String(name));
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value);
    else if (auto* date = qobject_cast<QDateEdit*>(w))
        date->setDate(QDate::fromString(value, QStringLiteral("dd/MM/yyyy")));
    else
        ADD_FAILURE() << "no field " << name;
}

// The combo's item of that code chosen, added first when the combo does not hold it.
inline void setChoice(QWidget* root, const char* name, const QString& display, const QString& code)
{
    auto* combo = root->findChild<QComboBox*>(QLatin1String(name));
    if (!combo) {
        ADD_FAILURE() << "no combo " << name;
        return;
    }
    if (Codi_cbx(combo).text() == code)
        return;
    Agre_cbx(combo, display, code);
    Sele_cbx(combo, code);
}

inline void setRows(QTableWidget* grid, const QList<QStringList>& rows)
{
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

} // namespace velmor::test
