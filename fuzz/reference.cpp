// The reference database reader on damaged files: the file is opened read-only and every row
// of every table is read.
#include "common.h"

#include "platform/db/sqliteconnection.h"

#include <QFile>
#include <QTemporaryDir>

using namespace velmor;

namespace {
// Made once before the first input and shared by them all; each input overwrites the same file in
// it.
QTemporaryDir* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("Zern0.db"));
    {
        // The inner block closes the file, flushing what QFile buffers, before SQLite opens it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fuzz::fault(QStringLiteral("no temporary file"));
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QString error;
    auto db = db::SqliteConnection::open(path, false, true, &error);
    // Damaged bytes that do not open as a database are an expected outcome, not a fault.
    if (!db)
        return 0;
    QStringList tables;
    {
        // The names are gathered first, so this statement is gone before the tables' own are
        // prepared.
        auto names =
            db->prepare("select name from sqlite_master where type in ('table', 'view') order by name", &error);
        while (!names.isNull() && names.step())
            tables << names.value(0).toString();
    }
    for (const QString& t : tables) {
        // Names come from the input, so quotes inside them are doubled: a"b is sent as "a""b".
        auto rows =
            db->prepare("select * from \"" + QString(t).replace(u'"', QLatin1String("\"\"")).toUtf8() + '"', &error);
        if (rows.isNull())
            continue;
        for (int c = 0; c < rows.columns(); ++c) {
            (void)rows.columnName(c);
            (void)rows.declaredType(c);
        }
        // The cap keeps one input from running on: a recursive view can yield rows without end.
        for (int n = 0; n < 1000 && rows.step(); ++n)
            for (int c = 0; c < rows.columns(); ++c)
                (void)rows.value(c);
    }
    // A read-only file must come out as it went in.
    QFile f(path);
    // Compared byte for byte with the input, length included, while db is still open.
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
        fuzz::fault(QStringLiteral("a reference database opened read-only was changed"));
    return 0;
}
