/*
 * Tries the conversion, printing and window calls of Office on a workbook whose right results are
 * known. SetUp() writes that workbook into a fresh folder and points the process-wide
 * Office::settings() at a shared profile; TearDown() puts the settings back, so a test may change
 * them as it likes. Tests of real results need LibreOffice and check the text of its output files.
 * Others set a shell script as the program or the print spooler; the script leaves its arguments,
 * process ids or order of runs in files, which the test reads after the call.
 */
#include "platform/office/office.h"
#include "platform/workbook/workbook.h"
#include "support/printers.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <thread>

using namespace velmor;

namespace {

// CRC-32 as zip wants it, one bit at a time with no table. 0u - (c & 1u) is all ones when the
// lowest bit is set and zero when it is not, so the polynomial is mixed in without a branch. Empty
// data gives 0.
quint32 crc32(const QByteArray& data)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        // Without the cast a char of 0x80 or more would be sign-extended where char is signed, and
        // its ones would spoil the upper 24 bits.
        c ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A zip archive with its entries stored uncompressed: all an .xlsx reader needs.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    // The central directory is gathered while the entries are written, since it needs the
    // checksum, size and offset of each, and goes behind all of them at the end.
    QByteArray body, central;
    QDataStream b(&body, QIODevice::WriteOnly), c(&central, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default; the numbers in a zip are little-endian.
    b.setByteOrder(QDataStream::LittleEndian);
    c.setByteOrder(QDataStream::LittleEndian);
    for (const auto& [name, data] : entries) {
        // The offset is taken before the header is written, so it is where this entry's local
        // header begins: 0 for the first one.
        const quint32 offset = body.size(), crc = crc32(data), size = data.size();
        b << quint32(0x04034b50) << quint16(20) << quint16(0) << quint16(0) << quint16(0) << quint16(0x21) << crc
          << size << size << quint16(name.size()) << quint16(0);
        // writeRawData() because << on a QByteArray would put a length in front, and a reader
        // would take that for the start of the name.
        b.writeRawData(name.constData(), name.size());
        b.writeRawData(data.constData(), data.size());
        c << quint32(0x02014b50) << quint16(20) << quint16(20) << quint16(0) << quint16(0) << quint16(0)
          << quint16(0x21) << crc << size << size << quint16(name.size()) << quint16(0) << quint16(0) << quint16(0)
          << quint16(0) << quint32(0) << offset;
        c.writeRawData(name.constData(), name.size());
    }
    QByteArray end;
    QDataStream e(&end, QIODevice::WriteOnly);
    e.setByteOrder(QDataStream::LittleEndian);
    // The directory's start is given as body.size(), so the three pieces must be joined in just
    // this order with nothing between them.
    e << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(entries.size()) << quint16(entries.size())
      << quint32(central.size()) << quint32(body.size()) << quint16(0);
    return body + central + end;
}

// A1 = 1234, B1 = 4321, C1 = A1*B1+7 with a wrong cached result (11), D1 = A1+B1 with none.
// Right values: 5332121 and 5555.
void writeWorkbook(const QString& path)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    QFile f(path);
    // ASSERT_ macros return from the function they stand in, so a helper that uses them has to
    // return void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A reader goes from _rels/.rels to xl/workbook.xml, looks up the sheet's rId1 in
    // xl/_rels/workbook.xml.rels and finds worksheets/sheet1.xml there, relative to xl/. In C1,
    // 1234 * 4321 is 5332114, and 7 more makes 5332121; an output that shows 11 has used the
    // stored result.
    f.write(storedZip({
        {"[Content_Types].xml",
         head
             + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
               "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"},
        {"_rels/.rels", head
                            + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                              "<Relationship Id=\"rId1\" Type=\""
                            + rel
                            + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                              "</Relationships>"},
        {"xl/workbook.xml", head + "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel
                                + "\"><sheets>"
                                  "<sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         head
             + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\""
             + rel
             + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
               "</Relationships>"},
        {"xl/worksheets/sheet1.xml", head + "<worksheet xmlns=\"" + main
                                         + "\"><sheetData><row r=\"1\">"
                                           "<c r=\"A1\"><v>1234</v></c><c r=\"B1\"><v>4321</v></c>"
                                           "<c r=\"C1\"><f>A1*B1+7</f><v>11</v></c><c r=\"D1\"><f>A1+B1</f></c>"
                                           "</row></sheetData></worksheet>"},
    }));
}

// One profile for the whole test process: the program's first start in it is the slow one.
QString sharedProfile()
{
    // Made at the first call and removed when the process ends, since it is static. The profile
    // folder inside it is not made here.
    static QTemporaryDir dir;
    return dir.path() + QStringLiteral("/profile");
}

// A file that cannot be opened reads as a null string, and running() counts on that to see a
// process that is gone.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Alive and not a zombie waiting for its parent.
bool running(const QString& pid)
{
    // The pid files are written with echo, so the pid comes with a line end, which would break the
    // path.
    const QString stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid.trimmed()));
    if (stat.isEmpty())
        return false;
    // The state letter follows the program name, which stands in brackets and may itself hold
    // spaces or brackets, so the last bracket is the one to look for. In "123 (sleep) S 1" it is
    // at 10 and the state at 12.
    const int close = stat.lastIndexOf(QLatin1Char(')'));
    return stat.mid(close + 2, 1) != QLatin1String("Z");
}

// Gives each test its own folder and workbook, while the settings and the profile belong to the
// whole process. That is why the settings are saved and put back, and why two of these tests
// cannot run at once in one process.
class Office_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the first assertion: gtest calls TearDown() even when SetUp() fails, and it
        // would otherwise put back settings that were never read.
        saved_ = Office::settings();
        ASSERT_TRUE(tmp_.isValid());
        Office::settings().profileDir = sharedProfile();
        book_ = path("libro.xlsx");
        writeWorkbook(book_);
    }
    void TearDown() override { Office::settings() = saved_; }

    QString path(const QString& name) const { return tmp_.filePath(name); }

    // A stand-in for the spreadsheet program: a shell script in the test's folder.
    QString fake(const QString& body)
    {
        const QString p = path("fake-office");
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body.toUtf8());
        // The script must be written out in full, and then be given the execute permission that a
        // new file lacks, before Office can start it.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Office::settings().program = p;
        return p;
    }

    // Called before the steps that need the real program, so that a machine without it gives a
    // message on what to install.
    static void requireOffice()
    {
        ASSERT_TRUE(Office::available())
            << "LibreOffice (soffice) no está instalado en este puesto: scripts/setup lo instala.";
    }

    QTemporaryDir tmp_;
    QString book_;
    OfficeSettings saved_;
};

// An 11 for C1 would mean that the stored result was kept, and an empty D1 that nothing was
// computed, so 5332121 and 5555 are looked for in each format.
TEST_F(Office_, RecalculatesFormulasIntoPdfXlsAndHtm)
{
    requireOffice();
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) no está instalado: scripts/setup lo instala.";

    // A profile where the user's own choice was never to recalculate on load.
    ASSERT_TRUE(QDir().mkpath(sharedProfile() + "/user"));
    // With this choice in force the stored 11 would be carried into the outputs, so convert() has
    // to win over it. The file is written before the first conversion, as the program reads its
    // profile when it starts.
    QFile xcu(sharedProfile() + "/user/registrymodifications.xcu");
    ASSERT_TRUE(xcu.open(QIODevice::WriteOnly));
    xcu.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
        "oor:op=\"fuse\"><value>1</value></prop></item>\n</oor:items>\n");
    xcu.close();

    // The test never makes this folder; convert() has to.
    const QString out = path("salida");
    QString error;

    const QString htm = Office::convert(book_, Office::Kind::Htm, out, &error);
    ASSERT_EQ(htm, out + "/libro.htm") << error.toStdString();
    EXPECT_TRUE(readAll(htm).contains("5332121"));
    EXPECT_TRUE(readAll(htm).contains("5555"));

    const QString pdf = Office::convert(book_, Office::Kind::Pdf, out, &error);
    ASSERT_EQ(pdf, out + "/libro.pdf") << error.toStdString();
    QProcess text;
    // "-" sends the text to standard output, so no extra file turns up in the folder that is
    // listed at the end.
    text.start(pdftotext, {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString pdfText = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(pdfText.contains("5332121")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("5555")) << pdfText.toStdString();

    // The .xls is a binary format, so it is checked by a second conversion to CSV. That goes to
    // another folder, or libro.csv would be a fourth file in the listing below.
    const QString xls = Office::convert(book_, Office::Kind::Xls, out, &error);
    ASSERT_EQ(xls, out + "/libro.xls") << error.toStdString();
    const QString csv = Office::convert(xls, Office::Kind::Csv, path("vuelta"), &error);
    ASSERT_EQ(csv, path("vuelta/libro.csv")) << error.toStdString();
    EXPECT_EQ(readAll(csv).trimmed(), "1234,4321,5332121,5555");

    // Nothing of the runs is left in the output folder but the outputs.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"libro.htm", "libro.pdf", "libro.xls"}));
}

// Joins the two layers: the workbook layer saves the formula, and the program has to supply the
// result. 1234.50 * 2 is 2469, and the first cell comes back as the plain number 1234.5.
TEST_F(Office_, WorkbookOfOurOwnLayerGetsItsFormulasComputed)
{
    requireOffice();
    workbook::Workbook wb = workbook::Workbook::blank();
    workbook::Sheet* s = wb.sheet(1);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->set(1, 1, workbook::Value::decimal("1234.50")));
    ASSERT_TRUE(s->set(1, 2, 2));
    ASSERT_TRUE(s->set(1, 3, workbook::Value::formula("A1*B1")));
    ASSERT_TRUE(wb.save(path("propio.xlsx"))) << wb.error().toStdString();
    QString error;
    const QString csv = Office::convert(path("propio.xlsx"), Office::Kind::Csv, path("salida"), &error);
    ASSERT_FALSE(csv.isEmpty()) << error.toStdString();
    EXPECT_EQ(readAll(csv).trimmed(), "1234.5,2,2469");
}

// Tries a path into a folder that does not exist and a bare name; convert(), print() and show()
// must each give the same message, which names the program as it was set.
TEST_F(Office_, MissingProgramFailsAtOnceWithAClearMessage)
{
    for (const QString& program : {path("no-hay/soffice"), QStringLiteral("velmor-soffice-inexistente")}) {
        SCOPED_TRACE(program.toStdString());
        Office::settings().program = program;
        EXPECT_FALSE(Office::available());
        QElapsedTimer clock;
        clock.start();
        const QString expected = "No se encuentra el programa de hojas de cálculo (LibreOffice) en «" + program
                                 + "». Instálelo o indique su ubicación en la configuración del puesto.";
        QString error;
        EXPECT_EQ(Office::convert(book_, Office::Kind::Pdf, path("salida"), &error), "");
        EXPECT_EQ(error, expected);
        // Emptied between the calls, so that the message of one cannot pass for that of the next.
        error.clear();
        EXPECT_FALSE(Office::print(book_, "", 1, &error));
        EXPECT_EQ(error, expected);
        error.clear();
        EXPECT_FALSE(Office::show(book_, &error));
        EXPECT_EQ(error, expected);
        EXPECT_LT(clock.elapsed(), 2000);
    }
}

// The script starts a child of its own, so ending just the script would leave the sleep running.
// Both pids are written down, and both processes must be gone soon after the time-out.
TEST_F(Office_, TimeOutEndsTheProgramAndEverythingItStarted)
{
    // $$ is the script's own pid and $! that of the sleep it put in the background. wait keeps the
    // script alive, so that the time limit is what ends it.
    fake(QString("echo $$ > '%1'\nsleep 60 &\necho $! > '%2'\nwait\n").arg(path("launcher.pid"), path("child.pid")));
    Office::settings().timeoutMs = 1500;
    QElapsedTimer clock;
    clock.start();
    QString error;
    EXPECT_EQ(Office::convert(book_, Office::Kind::Pdf, path("salida"), &error), "");
    EXPECT_LT(clock.elapsed(), 8000);
    // 1500 ms must be told as 2 whole seconds, not cut down to 1.
    EXPECT_EQ(error, "El programa de hojas de cálculo (LibreOffice) no terminó en 2 segundos y fue detenido.");
    for (const QString& pidFile : {path("launcher.pid"), path("child.pid")}) {
        const QString pid = readAll(pidFile);
        ASSERT_FALSE(pid.isEmpty());
        // A killed process may take a moment to go, so it gets up to 40 * 50 ms, 2 seconds.
        for (int i = 0; i < 40 && running(pid); ++i)
            QThread::msleep(50);
        EXPECT_FALSE(running(pid)) << pidFile.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("salida/libro.pdf")));
}

TEST_F(Office_, ConversionsAtOnceTakeTurns)
{
    // Records a run that starts while another one is still inside; produces nothing.
    fake(QString("mkdir '%1' 2>/dev/null || echo solapada >> '%2'\nsleep 1\necho corrida >> '%2'\nrmdir '%1'\n")
             .arg(path("dentro"), path("registro")));
    // One message for each thread, so that they write to no shared string. The threads check
    // nothing themselves; the results are read after both joins.
    QString errors[2];
    std::thread a([&] { Office::convert(book_, Office::Kind::Pdf, path("a"), &errors[0]); });
    std::thread b([&] { Office::convert(book_, Office::Kind::Xls, path("b"), &errors[1]); });
    a.join();
    b.join();
    // Only one run can make the folder while it does not exist, so a run that started during the
    // other's sleep would have added a line "solapada".
    EXPECT_EQ(readAll(path("registro")), "corrida\ncorrida\n");
    // The script ends with code 0 but writes no file, so success is judged by the output and not
    // by the exit code alone.
    EXPECT_EQ(errors[0], "El programa de hojas de cálculo no pudo convertir «libro.xlsx» a PDF.");
    EXPECT_EQ(errors[1], "El programa de hojas de cálculo no pudo convertir «libro.xlsx» a XLS.");
}

// What the program wrote to standard error is added under the message, without its final line end.
TEST_F(Office_, FailingRunReportsItsExitCode)
{
    fake("echo 'Error: source file could not be loaded' >&2\nexit 3\n");
    QString error;
    EXPECT_EQ(Office::convert(book_, Office::Kind::Htm, path("salida"), &error), "");
    EXPECT_EQ(error, "El programa de hojas de cálculo terminó con error (código 3).\n"
                     "Error: source file could not be loaded");
}

TEST_F(Office_, PrintToAnUnknownPrinterFailsBeforeStarting)
{
    requireOffice();
    QString error;
    EXPECT_FALSE(Office::print(book_, "Impresora Inexistente", 1, &error));
    EXPECT_EQ(error, "La impresora «Impresora Inexistente» no se encuentra disponible.");
}

// The spooler's submit command stands in for CUPS: it records its arguments and the file it was
// handed, and answers as lp does.
QString fakeSpooler(const QString& dir, const QString& answer, int exitCode)
{
    // The script appends the arguments to trabajos, so a second job adds a line, but writes
    // documento anew. The file to print is the last argument. The answer goes between single
    // quotes in the script and so must not hold one.
    const QString p = dir + QStringLiteral("/fake-lp");
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1/trabajos'\nfor a; do last=$a; done\n"
                           "head -c 5 \"$last\" > '%1/documento'\necho '%2'\nexit %3\n")
                .arg(dir, answer)
                .arg(exitCode)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return p;
}

TEST_F(Office_, PrintHandsTheLaidOutPagesToTheSpoolerLeavingTheDefault)
{
    requireOffice();
    // The setting is a function, so the test can name two printers and a default without any being
    // installed.
    Office::settings().printers = [] { return OfficePrinters{{"Caja", "Recepcion"}, "Caja"}; };
    Office::settings().spooler = fakeSpooler(tmp_.path(), "request id is Recepcion-7 (1 file(s))", 0);
    QString error;
    ASSERT_TRUE(Office::print(book_, "Recepcion", 3, &error)) << error.toStdString();
    // "--" ends the options, so that lp takes what follows for a file name even if it begins with
    // a dash.
    EXPECT_TRUE(readAll(path("trabajos")).startsWith("-n 3 -d Recepcion -- "))
        << readAll(path("trabajos")).toStdString();
    EXPECT_EQ(readAll(path("documento")), "%PDF-"); // a document, never the workbook itself

    // The fake spooler appends, so without this the check below would read the line of the first
    // job. The empty name must give no -d, which leaves the choice to the spooler.
    QFile::remove(path("trabajos"));
    ASSERT_TRUE(Office::print(book_, "", 1, &error)) << error.toStdString();
    EXPECT_TRUE(readAll(path("trabajos")).startsWith("-n 1 -- "));
}

// The first three cases have one cause each: no default printer for an empty name, then a workbook
// that is not there, then a spooler that is not there. Each puts right what stopped the one
// before.
TEST_F(Office_, EveryPrintThatDidNotHappenSaysSo)
{
    Office::settings().printers = [] { return OfficePrinters{{"Recepcion"}, ""}; };
    QString error;
    EXPECT_FALSE(Office::print(book_, "", 1, &error));
    EXPECT_EQ(error, "Este puesto no tiene una impresora predeterminada.");
    EXPECT_FALSE(Office::print(path("no-esta.xlsx"), "Recepcion", 1, &error));
    EXPECT_EQ(error, "No se encuentra el libro «" + path("no-esta.xlsx") + "».");
    Office::settings().spooler = path("no-hay-lp");
    EXPECT_FALSE(Office::print(book_, "Recepcion", 1, &error));
    EXPECT_EQ(error,
              "No se encuentra el sistema de impresión (" + path("no-hay-lp") + "). Instale CUPS en este puesto.");

    requireOffice();
    // A job the spooler refuses, and one it answers without queueing.
    Office::settings().spooler = fakeSpooler(tmp_.path(), "lp: Error - The printer or class does not exist.", 1);
    EXPECT_FALSE(Office::print(book_, "Recepcion", 1, &error));
    EXPECT_EQ(error, "El sistema de impresión no aceptó el trabajo: lp: Error - The printer or class does not exist.");
    // Exit code 0 but no text: without an answer from the spooler the print still counts as
    // refused.
    Office::settings().spooler = fakeSpooler(tmp_.path(), "", 0);
    EXPECT_FALSE(Office::print(book_, "Recepcion", 1, &error));
    EXPECT_EQ(error, "El sistema de impresión no aceptó el trabajo.");

    // The real spooler, running or not, never queues a job for a printer it does not know.
    Office::settings().spooler = QStringLiteral("lp");
    // The list claims that the printer exists, so that print() gets past its own check and the
    // refusal comes from lp.
    Office::settings().printers = [] { return OfficePrinters{{"Velmor_Inexistente"}, ""}; };
    ASSERT_FALSE(QStandardPaths::findExecutable("lp").isEmpty())
        << "lp (cups-client) no está instalado: scripts/setup lo instala.";
    EXPECT_FALSE(Office::print(book_, "Velmor_Inexistente", 1, &error));
    // The rest may be lp's own wording, which varies with the system, so just the start is
    // compared.
    EXPECT_TRUE(error.startsWith("El sistema de impresión no aceptó el trabajo")) << error.toStdString();
}

TEST_F(Office_, ShowOpensTheWorkbookInASpanishWindowWithoutGreeting)
{
    // The arguments are written under another name and then moved, which happens in one step, so
    // the loop below never finds registro half written.
    fake(QString("echo \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(path("registro")));
    const QString profile = path("ventana");
    Office::settings().windowProfileDir = profile;
    // What the program saved there before: English, and the tips of the day.
    ASSERT_TRUE(QDir().mkpath(profile + "/user"));
    QFile xcu(profile + "/user/registrymodifications.xcu");
    ASSERT_TRUE(xcu.open(QIODevice::WriteOnly));
    xcu.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
        "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooLocale\" oor:op=\"fuse\">"
        "<value>en-US</value></prop></item>\n</oor:items>\n");
    xcu.close();
    QString error;
    ASSERT_TRUE(Office::show(book_, &error)) << error.toStdString();
    // The script may still be at work when show() returns, so it gets up to 100 * 50 ms, 5
    // seconds, to leave its record.
    for (int i = 0; i < 100 && !QFile::exists(path("registro")); ++i)
        QThread::msleep(50);
    // Not headless: a window of the program, on a profile of its own.
    EXPECT_EQ(readAll(path("registro")),
              "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded) + " --nologo "
                  + book_ + "\n");
    const QString settings = readAll(profile + "/user/registrymodifications.xcu");
    // New items have to stand after the old English one. A missing item gives -1, which is never
    // greater than this position, so it fails as well.
    const int english = settings.indexOf("<value>en-US</value>");
    for (const char* wanted :
         {"\"ooLocale\" oor:op=\"fuse\"><value>es</value>", "\"UILocale\" oor:op=\"fuse\"><value>es</value>",
          "\"ShowTipOfTheDay\" oor:op=\"fuse\"><value>false</value>",
          "\"FirstStartWizardCompleted\" oor:op=\"fuse\"><value>true</value>"})
        EXPECT_GT(settings.indexOf(wanted), english) << wanted;
    // Once written, the settings are not written again.
    ASSERT_TRUE(Office::show(book_, &error));
    // An item appended on each start would make this text longer.
    EXPECT_EQ(readAll(profile + "/user/registrymodifications.xcu"), settings);
}

} // namespace
