#pragma once

// Reading back the workbook a listing delivered: saved through its "Guardar", a row's texts and
// the columns its bottom line closes.
#include "framework/startparams.h"
#include "platform/db/sqliteconnection.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"
#include "support/scriptedseams.h"

#include <QDir>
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

// Writes the template `code` as the build delivers it (its PLANTILL_PRIN row of the reference
// database) into the folder as "<code>.xlsx", for a test's templates folder.
inline void deliverTemplate(const QString& folder, const QString& code)
{
    QString error;
    auto db = db::SqliteConnection::open(referenceDatabase(QStringLiteral("Zern0"), {builtReferenceFolder()}), false,
                                         true, &error);
    ASSERT_TRUE(db) << error.toStdString();
    auto st = db->prepare("select deta_pln from PLANTILL_PRIN where plnt_pln = '" + code.toUtf8() + "'", &error);
    ASSERT_TRUE(st.step()) << code.toStdString() << error.toStdString();
    QFile file(QDir(folder).filePath(code + QStringLiteral(".xlsx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(st.value(0).toByteArray());
}

} // namespace velmor::test
