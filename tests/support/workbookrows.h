#pragma once

// Reading back the workbook a listing delivered: saved through its "Guardar", a row's texts and
// the columns its bottom line closes.
#include "framework/startparams.h"
#include "platform/workbook/workbook.h"
#include "support/scriptedseams.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace velmor::test {

// Runs `press` (the output action) with the save dialog answering `file` and loads the saved
// workbook into `out`: its one sheet, or nullptr (the test failed) when it has not exactly one.
inline workbook::Sheet* savedSheet(const std::function<void()>& press, const QString& file, workbook::Workbook& out)
{
    inicio().Exce_par = true;
    QFile::remove(file);
    scriptedSeams().expect(QStringLiteral("save"), file);
    press();
    EXPECT_TRUE(out.load(file)) << out.error().toStdString();
    EXPECT_EQ(out.sheetCount(), 1);
    return out.sheetCount() == 1 ? out.sheet(1) : nullptr;
}

// The texts of the row's cells, columns A on.
inline QStringList rowTexts(workbook::Sheet* s, int row, int columns)
{
    QStringList out;
    for (int c = 1; c <= columns; ++c)
        out << s->value(row, c).text();
    return out;
}

// The columns up to `lastColumn` whose cell on the row has a thin bottom line.
inline QList<int> underlinedColumns(workbook::Sheet* s, int row, int lastColumn)
{
    QList<int> out;
    for (int c = 1; c <= lastColumn; ++c)
        if (s->format(row, c).border.bottom == workbook::Line::Thin)
            out << c;
    return out;
}

} // namespace velmor::test
