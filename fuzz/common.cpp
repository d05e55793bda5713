/*
 * Gives the fuzz targets a silent user interface, private settings and data folders, and one way
 * to report a fault. setUp() has to run before the first input.
 */
#include "common.h"

#include "core/ui.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace velmor::fuzz {

namespace {

class QuietUi final : public Ui {
public:
    int messageBox(const QString&, int) override { return Answer::Ok; }
    void processEvents() override {}
    [[noreturn]] void endProgram() override { fault(QStringLiteral("an input ended the program")); }
};

} // namespace

void setUp()
{
    // Static because setUi() receives only its address, which must stay valid after this call
    // returns.
    static QuietUi quiet;
    setUi(&quiet);
    static QTemporaryDir home;
    if (!home.isValid())
        fault(QStringLiteral("no temporary folder"));
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QDir(home.path()).mkpath(QStringLiteral("data"));
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
}

QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

void fault(const QString& why)
{
    std::fprintf(stderr, "FALLO: %s\n", qUtf8Printable(why));
    // abort() raises SIGABRT, which libFuzzer reports as a crash, keeping the input.
    std::abort();
}

} // namespace velmor::fuzz
