// Output routing and the delivery of the template workbook.
#include "core/params.h"
#include "core/ui.h"
#include "framework/form.h"
#include "framework/output.h"
#include "framework/qttranslations.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "platform/mail/passwordstore.h"
#include "platform/workbook/workbook.h"
#include "support/casenames.h"
#include "support/printers.h"
#include "support/scriptedseams.h"
#include "support/scriptedui.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::scriptedSeams;
using velmor::test::scriptedUi;
using Kind = OutputTarget::Kind;
using FileKind = OutputTarget::FileKind;

namespace {

// Follows a listing or form from the choice of an output to its delivery. An action word or a mail
// call fills the target text and the typed target behind it, and Sali_pln then sends the open
// template workbook to a preview, a printer, a file or a mail. Target, start parameters and
// workbook are global, so the fixture resets them around each test. Hooks stand in for the outside
// programs and record what they receive, while dialogs and messages are answered from scripts that
// must be filled before the call. The last test covers the Spanish texts of Qt's own dialogs.
const QString kRefused = QStringLiteral("Prestación Deshabilitada por Auditoría !!");
const QString kInUse = QStringLiteral("El Libro de Excel que Intenta Guardar Está Siendo Utilizado, \r\n"
                                      "Cierrelo e Intente Nuevamente la Emisión !!");
// A failed print adds a line break and the reason to this text, so tests build the full message
// from it.
const QString kNoPrinter = QStringLiteral("La Impresora Elegida No se Encuentra Disponible !!");

// ---------------------------------------------------------------- typed target from its text

struct TextCase {
    const char* text;
    Kind kind;
    FileKind fileKind;
};

// The empty text is printed as a word, so that its case can still be told apart in the test
// output.
void PrintTo(const TextCase& c, std::ostream* os) { *os << (*c.text ? c.text : "empty"); }

class TargetFromText : public testing::TestWithParam<TextCase> {};

TEST_P(TargetFromText, Kind)
{
    const TextCase c = GetParam();
    const OutputTarget t = OutputTarget::parse(QString::fromUtf8(c.text));
    // The enums are compared as integers, so a mismatch is reported with plain numbers.
    EXPECT_EQ(int(t.kind), int(c.kind)) << c.text;
    EXPECT_EQ(int(t.fileKind), int(c.fileKind)) << c.text;
    EXPECT_EQ(t.text, QString::fromUtf8(c.text));
}

// The reserved words match in exact capitals, so "pantalla" is taken for a printer's name, while
// extensions match in any case. A path is settled before an "@" is looked for: "/tmp/a@b/x.xls" is
// a workbook and not an address. ".doc" counts as a workbook of kind Xls. Text that is no word,
// path, file name or address ends as a named printer.
INSTANTIATE_TEST_SUITE_P(
    Sali_par, TargetFromText,
    testing::Values(TextCase{"", Kind::None, FileKind::Unknown}, TextCase{"PANTALLA", Kind::Screen, FileKind::Unknown},
                    TextCase{"pantalla", Kind::NamedPrinter, FileKind::Unknown},
                    TextCase{"IMPRESORA", Kind::Printer, FileKind::Unknown},
                    TextCase{"Laser_Caja", Kind::NamedPrinter, FileKind::Unknown},
                    TextCase{"informe.Xls", Kind::File, FileKind::Xls},
                    TextCase{"/tmp/informe.doc", Kind::File, FileKind::Xls},
                    TextCase{"/tmp/informe.xlsx", Kind::File, FileKind::Xlsx},
                    TextCase{"/tmp/informe.PDF", Kind::File, FileKind::Pdf},
                    TextCase{"/tmp/pagina.htm", Kind::WebPage, FileKind::Htm},
                    TextCase{"/tmp/libro.xls.htm", Kind::File, FileKind::Xls}, // saved, not published
                    TextCase{"/tmp/a@b/x.xls", Kind::File, FileKind::Xls},     // a path is never mail
                    TextCase{"/tmp/x.xls/y", Kind::File, FileKind::Unknown},   // a folder is no workbook name
                    TextCase{"C:\\a@b\\x.htm", Kind::WebPage, FileKind::Htm},
                    TextCase{"juan@clinica.com", Kind::Mail, FileKind::Unknown},
                    TextCase{"?@?", Kind::Mail, FileKind::Unknown}, TextCase{"@", Kind::Mail, FileKind::Unknown}),
    velmor::test::ReadableName());

// ---------------------------------------------------------------- fixture

struct Recorded {
    // What the hooks were given, in the order of the calls. Sheets are counted inside the hook,
    // because the print files are gone once the delivery returns.
    QStringList shown;
    struct Print {
        QString printer;
        int copies;
        int sheets;
    };
    QList<Print> prints;
    QStringList printFiles;
    struct Convert {
        Office::Kind kind;
        int sheets;
    };
    QList<Convert> converts;
    QList<mail::Message> mails;
    QList<mail::Settings> settings;
    QStringList passwords;
    // Read by the hooks at each call, so a test can switch a failure on between two deliveries.
    bool failConvert = false, emptyConvert = false, failPrint = false, failSend = false;
};

// Returns -1 for a file that cannot be loaded, which matches no expected count.
int sheetsOf(const QString& file)
{
    workbook::Workbook b;
    return b.load(file) ? b.sheetCount() : -1;
}

class Output : public testing::Test {
protected:
    void SetUp() override
    {
        // Both objects are global, so a target or switch left by another test would change the
        // routing here.
        inicio() = StartParams();
        salida() = OutputState();
        // The user's name becomes the file name of the mailed workbook, JPEREZ.xlsx.
        par().Usua_par = QStringLiteral("JPEREZ");
        ASSERT_TRUE(dir.isValid());
        // The store has to be in place before the settings are saved, since the password given
        // below goes into it and is expected back when a mail is sent.
        setMailPasswordStore(&store);
        QString e;
        ASSERT_TRUE(storeMailSettings(
            {QStringLiteral("smtp.clinica.com"), 465, QStringLiteral("salida@clinica.com"), mail::Security::Smtps, 12},
            QStringLiteral("secreta"), &e))
            << e.toStdString();

        OutputHooks& h = outputHooks();
        // The checks run while the preview is being delivered: the file must exist by then and
        // hold one sheet, although the workbook has two.
        h.show = [this](const QString& f, QString*) {
            rec.shown << f;
            EXPECT_TRUE(QFile::exists(f));
            EXPECT_EQ(sheetsOf(f), 1);
            return true;
        };
        // The reason is written just when the print fails; callers are expected to append it to
        // their message.
        h.print = [this](const QString& f, const QString& p, int c, QString* e) {
            rec.printFiles << f;
            rec.prints.append({p, c, sheetsOf(f)});
            if (rec.failPrint)
                *e = QStringLiteral("sin impresora");
            return !rec.failPrint;
        };
        // Stands in for the spreadsheet program. It reports failure with an empty path, and
        // otherwise writes a fixed text into the folder it was given, which a test can recognise
        // in the final file.
        h.convert = [this](const QString& in, Office::Kind k, const QString& d, QString* e) {
            rec.converts.append({k, sheetsOf(in)});
            if (rec.failConvert) {
                *e = QStringLiteral("no");
                return QString();
            }
            const QString out = d + QStringLiteral("/convertido.") + Office::extension(k);
            EXPECT_TRUE(QDir().mkpath(d));
            QFile f(out);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // With `emptyConvert` the file is created but stays at zero bytes and its path is
            // still returned, so the conversion looks successful to the caller.
            if (!rec.emptyConvert)
                f.write("CONVERTIDO");
            return out;
        };
        // The message is recorded before the result is decided, so a failed send appears in
        // `mails` too.
        h.send = [this](const mail::Settings& s, const QString& p, const mail::Message& m, QString* e) {
            rec.settings << s;
            rec.passwords << p;
            rec.mails << m;
            if (rec.failSend)
                *e = QStringLiteral("El Servidor de Correo No Responde");
            return !rec.failSend;
        };
    }
    void TearDown() override
    {
        // Closes a workbook that a test kept open with "N" or left behind by stopping early.
        plantilla().close();
        // The hooks capture the fixture or locals of a test, so none may outlive it.
        resetOutputHooks();
        // The store is a member of this fixture; the global pointer to it must be cleared before
        // the member goes away.
        setMailPasswordStore(nullptr);
        inicio() = StartParams();
        salida() = OutputState();
    }

    // A template workbook of two sheets, the second current.
    void openWorkbook()
    {
        // A failed ASSERT in this helper leaves the helper alone; the calling test goes on.
        ASSERT_TRUE(Abre_pln(dir.path(), QString()));
        plantilla().book.sheet(1)->set(1, 1, workbook::Value("Primera"));
        // Sheet 2 starts as a copy of sheet 1, with "Primera" in A1. The next line overwrites it,
        // so the text of A1 tells which sheet was delivered.
        ASSERT_TRUE(plantilla().book.copySheet(1));
        plantilla().book.sheet(2)->set(1, 1, workbook::Value("Segunda"));
        Sele_hoj(2);
        ASSERT_EQ(plantilla().sheet, 2);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    mail::MemoryPasswordStore store;
    Recorded rec;
};

// ---------------------------------------------------------------- routing

TEST_F(Output, RoutingByActionWord)
{
    // No dialog is scripted for this word, as the screen needs no choice.
    EXPECT_EQ(Sali_acc(QStringLiteral("VistaPreliminar")), QStringLiteral("PANTALLA"));
    inicio().Sali_par = QStringLiteral("IMPRESORA");
    EXPECT_EQ(Sali_acc(QStringLiteral("Ver")), QStringLiteral("IMPRESORA")); // any other word: unchanged

    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    EXPECT_EQ(Sali_acc(QStringLiteral("Imprimir")), QStringLiteral("IMPRESORA"));
    // The target text is just the word; the chosen printer travels in the typed target.
    EXPECT_EQ(currentTarget().printer, QStringLiteral("Laser2"));
    scriptedSeams().expect(QStringLiteral("printer"), QString());
    EXPECT_EQ(Sali_acc(QStringLiteral("Imprimir")), QString()); // cancelled: no output

    inicio().Exce_par = true;
    scriptedSeams().expect(QStringLiteral("save"), path("informe"));
    EXPECT_EQ(Sali_acc(QStringLiteral("Guardar")), path("informe.xls")); // the filter's extension
    scriptedSeams().expect(QStringLiteral("save"), path("informe.pdf"));
    // An extension typed by the user is kept and decides the kind of file.
    EXPECT_EQ(Sali_acc(QStringLiteral("Guardar")), path("informe.pdf"));
    EXPECT_EQ(int(currentTarget().fileKind), int(FileKind::Pdf));
    scriptedSeams().expect(QStringLiteral("save"), path("pagina"));
    EXPECT_EQ(Sali_acc(QStringLiteral("Publicar")), path("pagina.htm"));
    EXPECT_EQ(int(currentTarget().kind), int(Kind::WebPage));
    scriptedSeams().expect(QStringLiteral("save"), QString());
    EXPECT_EQ(Sali_acc(QStringLiteral("Publicar")), QString());
}

TEST_F(Output, RefusalsEmptyTheTargetWithoutADialog)
{
    struct Case {
        const char* action;
        bool exce, corr;
    };
    // "Publicar" depends on the workbook switch, not on the mail one.
    for (const Case& c : {Case{"Guardar", false, true}, Case{"Publicar", false, true}, Case{"Enviar", true, false}}) {
        // Each case switches off the one permission its action needs and leaves the other on, so
        // the refusal can come from that switch alone.
        inicio().Exce_par = c.exce;
        inicio().Corr_par = c.corr;
        // A target from before is set so that the emptying can be seen.
        inicio().Sali_par = QStringLiteral("IMPRESORA");
        scriptedUi().expect(kRefused);
        EXPECT_EQ(Sali_acc(QString::fromUtf8(c.action)), QString()) << c.action;
        EXPECT_EQ(int(currentTarget().kind), int(Kind::None));
    }
    ASSERT_EQ(scriptedUi().shown().size(), 3);
    EXPECT_EQ(scriptedUi().shown()[0].style, MB::Critical);
}

TEST_F(Output, MailTargetWithoutTheMailForm)
{
    inicio().Corr_par = true;
    // The recipient is not known yet, so the placeholder "?@?" stands for mail until an address is
    // given.
    EXPECT_EQ(Sali_acc(QStringLiteral("Enviar")), QStringLiteral("?@?"));
    EXPECT_EQ(currentTarget().subject, QString());
    // With the derivation switch off no form opens. A call without an address leaves "@" as the
    // target, yet the subject is kept.
    Sali_mai(QString(), QString(), QString(), QStringLiteral("CUENTA CORRIENTE PÉREZ"));
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("@"));
    EXPECT_EQ(currentTarget().subject, QStringLiteral("CUENTA CORRIENTE PÉREZ"));
    Sali_mai(QStringLiteral("Ana@Clinica.com"), QString(), QString(), QString());
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("Ana@Clinica.com")); // unchanged
}

TEST_F(Output, MailFormComposesOrGivesUp)
{
    inicio().Corr_par = true;
    salida().Corr_par_deri = true;
    // The hook captures this by reference, so the same hook accepts the first mail and gives up
    // the second.
    bool send = true;
    outputHooks().composeMail = [&](OutputTarget& t) {
        EXPECT_EQ(inicio().Sali_par, QString()); // the form starts from no target
        EXPECT_EQ(t.text, QStringLiteral("Ana@Clinica.com"));
        EXPECT_EQ(t.subject, QStringLiteral("Saldo"));
        t.cc = QStringLiteral("Jefe@Clinica.com");
        t.comment = QStringLiteral("<b>Adjunto</b> el saldo");
        return send;
    };
    Sali_mai(QStringLiteral("Ana@Clinica.com"), QString(), QString(), QStringLiteral("Saldo"));
    // Addresses that pass through the form come back in lower case; the direct route in the test
    // above keeps them as written.
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("ana@clinica.com"));
    EXPECT_EQ(currentTarget().cc, QStringLiteral("jefe@clinica.com"));
    EXPECT_EQ(currentTarget().subject, QStringLiteral("Saldo"));
    send = false;
    Sali_mai(QStringLiteral("Ana@Clinica.com"), QString(), QString(), QStringLiteral("Saldo"));
    EXPECT_EQ(inicio().Sali_par, QString());
}

TEST_F(Output, MailFormHandsBackWhatWasTyped)
{
    inicio().Corr_par = true;
    salida().Corr_par_deri = true;
    // composeMail is not replaced here, so the mail form itself is built and the script supplies
    // just the result code of its modal run. What comes back is therefore what the form was filled
    // with.
    scriptedSeams().expect(QStringLiteral("modal"), QString::number(QDialog::Accepted));
    Sali_mai(QStringLiteral("Ana@Clinica.com"), QStringLiteral("Jefe@Clinica.com"), QString(),
             QStringLiteral("Saldo Pérez"));
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("ana@clinica.com"));
    EXPECT_EQ(currentTarget().cc, QStringLiteral("jefe@clinica.com"));
    EXPECT_EQ(currentTarget().subject, QStringLiteral("Saldo Pérez"));
    EXPECT_EQ(currentTarget().comment, QString());
    // Sent without any address: no output rather than a printer named after the text.
    scriptedSeams().expect(QStringLiteral("modal"), QString::number(QDialog::Accepted));
    Sali_mai(QStringLiteral("ana"), QString(), QString(), QString());
    EXPECT_EQ(inicio().Sali_par, QString());
    // Closed without sending.
    scriptedSeams().expect(QStringLiteral("modal"), QString::number(QDialog::Rejected));
    Sali_mai(QStringLiteral("ana@clinica.com"), QString(), QString(), QString());
    EXPECT_EQ(inicio().Sali_par, QString());
}

TEST_F(Output, TextWrittenDirectlyWins)
{
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    Sali_imp();
    inicio().Sali_par = QStringLiteral("/tmp/a@b/x.xls"); // a procedure set its own target
    // The typed target follows the text: once the text differs from the kept one it is read anew,
    // here as a file in spite of the "@".
    EXPECT_EQ(int(currentTarget().kind), int(Kind::File));
    inicio().Sali_par = QStringLiteral("IMPRESORA"); // and put the kept one back
    EXPECT_EQ(currentTarget().printer, QStringLiteral("Laser2"));
}

TEST_F(Output, ThePrinterChosenLastIsTheProgramsPrinterForLaterPrints)
{
    // Holds as long as no printer is remembered from another test.
    EXPECT_EQ(OutputTarget::parse(QStringLiteral("IMPRESORA")).printer, QString()); // none chosen: the default
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    Sali_imp();
    // Moving the target to the screen shows that the printer is remembered apart from the current
    // target.
    setTarget(OutputTarget::screen());
    // A print that asks for the printer itself goes where the user last chose.
    const OutputTarget t = OutputTarget::parse(QStringLiteral("IMPRESORA"));
    EXPECT_EQ(int(t.kind), int(Kind::Printer));
    EXPECT_EQ(t.printer, QStringLiteral("Laser2"));
}

// ---------------------------------------------------------------- delivery

TEST_F(Output, ScreenShowsThePrivatePreviewOfTheCurrentSheet)
{
    openWorkbook();
    setTarget(OutputTarget::screen());
    // The "N" keeps the workbook open for another delivery; the plain call further down closes it.
    Sali_pln(QString(), 0, QStringLiteral("N"));
    ASSERT_EQ(rec.shown.size(), 1);
    EXPECT_TRUE(plantilla().isOpen()); // kept open
    // The folder that holds the preview is what keeps it private: group and others may not read
    // it.
    EXPECT_EQ(QFileInfo(QFileInfo(rec.shown[0]).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    Sali_pln();
    EXPECT_FALSE(plantilla().isOpen());
    EXPECT_EQ(plantilla().sheet, 0);
}

TEST_F(Output, PrintersNeverTheDefaultUnlessAsked)
{
    openWorkbook();
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    Sali_imp();
    // Copies given as 0 leave the number to the target, where it is 1.
    Sali_pln(QString(), 0, QStringLiteral("N"));
    // The text is no reserved word, path or address, so it is read as the name of a printer.
    inicio().Sali_par = QStringLiteral("Caja"); // a stored template's printer
    Sali_pln(QString(), 1, QStringLiteral("N"));
    ASSERT_EQ(rec.prints.size(), 2);
    EXPECT_EQ(rec.prints[0].printer, QStringLiteral("Laser2"));
    EXPECT_EQ(rec.prints[0].copies, 1);
    EXPECT_EQ(rec.prints[0].sheets, 1);
    EXPECT_EQ(rec.prints[1].printer, QStringLiteral("Caja"));
    for (const QString& f : rec.printFiles)
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString(); // removed after use

    rec.failPrint = true;
    // The reason written by the print hook follows the general message on a line of its own.
    scriptedUi().expect(kNoPrinter + QStringLiteral("\r\nsin impresora"));
    Sali_pln();
    EXPECT_FALSE(plantilla().isOpen()); // closed all the same
}

TEST_F(Output, FilesByKind)
{
    struct Case {
        // `sheets` is what the converter must find in the workbook it receives: a web page
        // publishes the current sheet alone, 1, while the other converted files carry both sheets.
        const char* name;
        Office::Kind convertedAs;
        bool converted;
        int sheets;
    };
    inicio().Exce_par = true;
    for (const Case& c : {Case{"a.xls", Office::Kind::Xls, true, 2}, Case{"a.doc", Office::Kind::Xls, true, 2},
                          Case{"a.htm", Office::Kind::Htm, true, 1}, Case{"a.pdf", Office::Kind::Pdf, true, 2},
                          Case{"a.xlsx", Office::Kind::Xlsx, false, 2}}) {
        // Emptied on each round so that the size of 1 counts this delivery alone.
        rec.converts.clear();
        // The plain Sali_pln() below closes the workbook, so each round needs a new one.
        openWorkbook();
        setTarget(OutputTarget::parse(path(c.name)));
        Sali_pln();
        EXPECT_FALSE(plantilla().isOpen());
        ASSERT_TRUE(QFile::exists(path(c.name))) << c.name;
        if (c.converted) {
            ASSERT_EQ(rec.converts.size(), 1) << c.name;
            EXPECT_EQ(int(rec.converts[0].kind), int(c.convertedAs)) << c.name;
            EXPECT_EQ(rec.converts[0].sheets, c.sheets) << c.name;
            QFile f(path(c.name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("CONVERTIDO"));
        } else {
            // The template is already in this format, so the file is written without the converter
            // and can be loaded to count its two sheets.
            EXPECT_TRUE(rec.converts.isEmpty());
            EXPECT_EQ(sheetsOf(path(c.name)), 2);
        }
    }
    // The file name of the call wins over the target.
    openWorkbook();
    Sali_pln(path("directo.xlsx"));
    EXPECT_EQ(sheetsOf(path("directo.xlsx")), 2);
    EXPECT_TRUE(rec.prints.isEmpty());
}

TEST_F(Output, FailedSaveLeavesTheOldFile)
{
    // A file with known content stands at the destination. If it were emptied or replaced before
    // the conversion had succeeded, the text read back at the end would differ.
    QFile old(path("a.xls"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("ANTERIOR");
    old.close();
    rec.failConvert = true;
    openWorkbook();
    setTarget(OutputTarget::parse(path("a.xls")));
    scriptedUi().expect(kInUse);
    Sali_pln();
    EXPECT_FALSE(plantilla().isOpen());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("ANTERIOR"));

    // Into a folder that does not exist.
    rec.failConvert = false;
    openWorkbook();
    // Nothing is converted for .xlsx, so here it is the write itself that fails; the user gets the
    // same message as for a busy file.
    setTarget(OutputTarget::parse(path("no/hay/a.xlsx")));
    scriptedUi().expect(kInUse);
    Sali_pln();

    // A protected workbook cannot be written yet: nothing unprotected is left behind.
    salida().Exce_par_clav = true;
    openWorkbook();
    setTarget(OutputTarget::parse(path("b.xlsx")));
    scriptedUi().expect(
        QStringLiteral("No Está Disponible la Protección con Clave del Libro: el Libro No Fue Guardado !!"));
    Sali_pln();
    EXPECT_FALSE(QFile::exists(path("b.xlsx")));

    // A folder named like a workbook is no file name.
    openWorkbook();
    // Protection is still switched on, yet the message is about the name, so the name is judged
    // first. The text has a path but no extension in its last part, which gives a file of unknown
    // kind.
    setTarget(OutputTarget::parse(path("x.xls/y")));
    scriptedUi().expect(
        QStringLiteral("El Nombre Elegido No Corresponde a un Libro, una Página Web ni un Documento PDF !!"));
    Sali_pln();
}

TEST_F(Output, MailWithoutTheFormSendsTheCurrentSheet)
{
    inicio().Corr_par = true;
    openWorkbook();
    // The recipients are split at the semicolon and trimmed. The copy address is given to show
    // that this route, without the form, drops it.
    Sali_mai(QStringLiteral("ana@clinica.com; luis@clinica.com"), QStringLiteral("no@clinica.com"), QString(),
             QStringLiteral("Saldo"));
    Sali_pln();
    ASSERT_EQ(rec.mails.size(), 1);
    const mail::Message& m = rec.mails[0];
    EXPECT_EQ(m.to, (QStringList{QStringLiteral("ana@clinica.com"), QStringLiteral("luis@clinica.com")}));
    EXPECT_TRUE(m.cc.isEmpty());
    EXPECT_EQ(m.subject, QStringLiteral("Saldo"));
    EXPECT_TRUE(m.returnReceipt);
    EXPECT_FALSE(m.highImportance);
    EXPECT_EQ(m.from, QStringLiteral("salida@clinica.com"));
    ASSERT_EQ(m.attachments.size(), 1);
    EXPECT_EQ(m.attachments[0].fileName, QStringLiteral("JPEREZ.xlsx"));
    workbook::Workbook sent;
    // The attachment is loaded from its bytes, so the check covers what would really leave.
    ASSERT_TRUE(sent.loadBytes(m.attachments[0].data));
    ASSERT_EQ(sent.sheetCount(), 1);
    // "Segunda" is the text of sheet 2, the current one.
    EXPECT_EQ(sent.sheet(1)->value(1, 1).text(), QStringLiteral("Segunda"));

    ASSERT_EQ(rec.settings.size(), 1);
    const mail::Settings& s = rec.settings[0];
    // The values are those saved in SetUp, read back from the settings and, for the password, from
    // the store.
    EXPECT_EQ(s.server, QStringLiteral("smtp.clinica.com"));
    EXPECT_EQ(s.port, 465);
    EXPECT_EQ(int(s.security), int(mail::Security::Smtps));
    EXPECT_EQ(s.timeoutSeconds, 12);
    ASSERT_EQ(rec.passwords.size(), 1);
    EXPECT_EQ(rec.passwords[0], QStringLiteral("secreta"));
    EXPECT_FALSE(plantilla().isOpen());
}

// A message of its own: what the form gave, with no attachment; given up, nothing leaves.
TEST_F(Output, AMessageOfItsOwnLeavesAsTheMailFormGaveIt)
{
    // Neither mail switch is on and no workbook is open: composing a message of its own depends on
    // none of them.
    outputHooks().composeMail = [](OutputTarget& t) {
        EXPECT_EQ(t.text, QStringLiteral("VENTAS@OHARA.COM.AR"));
        t.text = QStringLiteral("ventas@ohara.com.ar");
        t.subject = QStringLiteral("Pedido");
        t.comment = QStringLiteral("<p>Hola</p>");
        return true;
    };
    composeMessage(QStringLiteral("VENTAS@OHARA.COM.AR"));
    ASSERT_EQ(rec.mails.size(), 1);
    EXPECT_EQ(rec.mails[0].to, QStringList{QStringLiteral("ventas@ohara.com.ar")});
    EXPECT_EQ(rec.mails[0].subject, QStringLiteral("Pedido"));
    // The comment is written as rich text and sent as plain text, so the tags are gone.
    EXPECT_EQ(rec.mails[0].body, QStringLiteral("Hola"));
    EXPECT_TRUE(rec.mails[0].attachments.isEmpty());
    outputHooks().composeMail = [](OutputTarget&) { return false; };
    composeMessage(QStringLiteral("VENTAS@OHARA.COM.AR"));
    // The count stays at 1, the message sent before.
    EXPECT_EQ(rec.mails.size(), 1);
}

TEST_F(Output, MailFromTheFormSendsTheWholeWorkbook)
{
    inicio().Corr_par = true;
    // This switch brings in the mail form, and with it a different message from the direct route:
    // the whole workbook, the copy addresses and high importance.
    salida().Corr_par_deri = true;
    outputHooks().composeMail = [](OutputTarget& t) {
        t.bcc = QStringLiteral("Auditoria@Clinica.com");
        t.comment = QStringLiteral("<p>Adjunto <b>el</b> saldo</p>");
        return true;
    };
    openWorkbook();
    Sali_mai(QStringLiteral("ana@clinica.com"), QStringLiteral("jefe@clinica.com"), QString(), QStringLiteral("Saldo"));
    // Kept open so that the second mail can send the same workbook.
    Sali_pln(QString(), 0, QStringLiteral("N"));
    ASSERT_EQ(rec.mails.size(), 1);
    const mail::Message& m = rec.mails[0];
    EXPECT_TRUE(m.highImportance);
    EXPECT_EQ(m.cc, QStringList{QStringLiteral("jefe@clinica.com")});
    EXPECT_EQ(m.bcc, QStringList{QStringLiteral("auditoria@clinica.com")});
    EXPECT_EQ(m.body, QStringLiteral("Adjunto el saldo"));
    workbook::Workbook sent;
    ASSERT_TRUE(sent.loadBytes(m.attachments[0].data));
    EXPECT_EQ(sent.sheetCount(), 2);

    // An empty comment gives no body; a failed send is told.
    outputHooks().composeMail = [](OutputTarget&) { return true; };
    Sali_mai(QStringLiteral("ana@clinica.com"), QString(), QString(), QString());
    rec.failSend = true;
    scriptedUi().expect(QStringLiteral("El Servidor de Correo No Responde"));
    Sali_pln();
    // Two, because the send hook records the failed message as well.
    ASSERT_EQ(rec.mails.size(), 2);
    EXPECT_TRUE(rec.mails[1].body.isEmpty());
    EXPECT_FALSE(plantilla().isOpen());
}

TEST_F(Output, NoTargetDeliversNothing)
{
    openWorkbook();
    // A default target has kind None. The workbook must still be closed, or it would stay open
    // after an output the user cancelled.
    setTarget(OutputTarget());
    Sali_pln();
    EXPECT_TRUE(rec.shown.isEmpty() && rec.prints.isEmpty() && rec.mails.isEmpty() && rec.converts.isEmpty());
    EXPECT_FALSE(plantilla().isOpen());
}

// The real spreadsheet program: a workbook saved as a PDF.
TEST_F(Output, RealPdfThroughTheSpreadsheetProgram)
{
    // Puts the working hooks back in place of the recorders, so the conversion really takes place
    // and `rec` stays empty.
    resetOutputHooks();
    if (!Office::available())
        GTEST_SKIP() << "no spreadsheet program on this workstation";
    openWorkbook();
    inicio().Exce_par = true;
    setTarget(OutputTarget::parse(path("informe.pdf")));
    Sali_pln();
    QFile f(path("informe.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every PDF begins with this mark, which tells it from a workbook that was merely renamed.
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    EXPECT_FALSE(plantilla().isOpen());
}

// ---------------------------------------------------------------- the command bar's output actions

// A form of either kind that records the listing runs.
class OutputForm final : public Form {
public:
    explicit OutputForm(bool listing) : Form(QStringLiteral("FrmTEST"), QStringLiteral("PRUEBA"))
    {
        setListing(listing);
        // The bar is built for a listing or for an entry form, which decides the words it offers.
        Arma_bar({listing ? QStringLiteral("VIG") : QStringLiteral("ABM")});
    }
    QStringList runs;

protected:
    // Reached once the routing has accepted the word, so `runs` stays empty when an output is
    // refused or given up.
    void List_frm(const QString& action) override { runs << action; }
};

TEST_F(Output, ListingOutputActionsGoThroughTheRouting)
{
    OutputForm form(true);
    // Without the file switch neither file nor web page is asked for, and nothing runs.
    for (const char* word : {"Guardar", "Publicar"}) {
        // Set again on each round, since the refusal before it emptied the target.
        inicio().Sali_par = QStringLiteral("IMPRESORA");
        scriptedUi().expect(kRefused);
        form.choose(QString::fromUtf8(word));
        EXPECT_EQ(inicio().Sali_par, QString()) << word;
    }
    EXPECT_TRUE(form.runs.isEmpty());

    // The printer choice: the target word, the copies and the printer for the delivery.
    scriptedSeams().printerCopies = 3;
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    form.choose(QStringLiteral("Imprimir"));
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("IMPRESORA"));
    openWorkbook();
    Sali_pln();
    ASSERT_EQ(rec.prints.size(), 1);
    EXPECT_EQ(rec.prints[0].printer, QStringLiteral("Laser2"));
    EXPECT_EQ(rec.prints[0].copies, 3);
    // Ends the run that the word started. It follows each run that began, before the next word is
    // chosen; refused words start none.
    form.Comm_bar()->Fina_vig();

    inicio().Exce_par = true;
    scriptedSeams().expect(QStringLiteral("save"), path("pagina"));
    form.choose(QStringLiteral("Publicar"));
    EXPECT_EQ(int(currentTarget().kind), int(Kind::WebPage));
    form.Comm_bar()->Fina_vig();
    EXPECT_EQ(form.runs, (QStringList{QStringLiteral("Imprimir"), QStringLiteral("Publicar")}));
}

TEST_F(Output, ListingMailOpensTheMailForm)
{
    OutputForm form(true);
    scriptedUi().expect(kRefused); // mail not allowed
    form.choose(QStringLiteral("Enviar"));
    EXPECT_TRUE(form.runs.isEmpty());

    inicio().Corr_par = true; // the form opens whatever "Deriv." says
    QString offered;
    // Captured by reference: turned off further down, it makes the same hook give up.
    bool send = true;
    outputHooks().composeMail = [&](OutputTarget& t) {
        offered = t.text;
        t.text = QStringLiteral("Ana@Clinica.com");
        t.subject = QStringLiteral("Listado");
        return send;
    };
    form.choose(QStringLiteral("Enviar"));
    // A listing offers the bare "@" to the form, whereas an entry form offers "?@?".
    EXPECT_EQ(offered, QStringLiteral("@"));
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("ana@clinica.com"));
    EXPECT_EQ(currentTarget().subject, QStringLiteral("Listado"));
    EXPECT_EQ(form.runs, QStringList{QStringLiteral("Enviar")});
    form.Comm_bar()->Fina_vig();
    send = false; // given up: nothing runs
    form.choose(QStringLiteral("Enviar"));
    EXPECT_EQ(inicio().Sali_par, QString());
    EXPECT_EQ(form.runs.size(), 1);
}

TEST_F(Output, EntryFormOutputActionsGoThroughTheRouting)
{
    OutputForm form(false);
    // Acci_abm takes a variable and not a literal. The word is assigned anew before each call, so
    // no step depends on what the last one left in it.
    QString a = QStringLiteral("Enviar");
    scriptedUi().expect(kRefused);
    form.Acci_abm(a);
    EXPECT_EQ(inicio().Sali_par, QString());

    inicio().Corr_par = true;
    // With this switch on, the form opens as soon as the word is chosen, and its answer becomes
    // the target.
    salida().Corr_par_deri = true;
    QString offered;
    outputHooks().composeMail = [&](OutputTarget& t) {
        offered = t.text;
        t.text = QStringLiteral("luis@clinica.com");
        return true;
    };
    a = QStringLiteral("Enviar");
    form.Acci_abm(a);
    EXPECT_EQ(offered, QStringLiteral("?@?"));
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("luis@clinica.com"));

    // Mail is allowed by now but files still are not, so the refusal comes from the other switch
    // and empties the address just set.
    scriptedUi().expect(kRefused);
    a = QStringLiteral("Guardar");
    form.Acci_abm(a);
    EXPECT_EQ(inicio().Sali_par, QString());
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    a = QStringLiteral("Imprimir");
    form.Acci_abm(a);
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("IMPRESORA"));
}

TEST_F(Output, PlaceholderRecipientIsFilledInTheMailFormNeverSent)
{
    // The derivation switch stays off, so choosing the word opens no form and leaves the
    // placeholder as the target. The form then opens at delivery.
    inicio().Corr_par = true;
    EXPECT_EQ(Sali_acc(QStringLiteral("Enviar")), QStringLiteral("?@?"));
    // Starts as "-" so that the empty text expected later can come only from the hook having run.
    QString offered = QStringLiteral("-");
    bool send = false;
    outputHooks().composeMail = [&](OutputTarget& t) {
        offered = t.text;
        t.text = QStringLiteral("Ana@Clinica.com");
        t.cc = QStringLiteral("jefe@clinica.com");
        return send;
    };
    openWorkbook();
    Sali_pln(QString(), 0, QStringLiteral("N")); // given up: nothing sent, nothing told
    // The placeholder is cleared before the form sees it, so the user finds an empty box and not
    // "?@?".
    EXPECT_EQ(offered, QString());
    EXPECT_TRUE(rec.mails.isEmpty());
    send = true;
    Sali_pln();
    ASSERT_EQ(rec.mails.size(), 1);
    EXPECT_EQ(rec.mails[0].to, QStringList{QStringLiteral("ana@clinica.com")});
    EXPECT_EQ(rec.mails[0].cc, QStringList{QStringLiteral("jefe@clinica.com")});
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("?@?")); // the delivery leaves the target as it was
}

// ---------------------------------------------------------------- printing and preview failures

TEST_F(Output, PrintToFileWritesTheDocumentOrSaysItDidNot)
{
    openWorkbook();
    // The printer dialog answers with a file path, as when the user prints to a file. The target
    // word is still IMPRESORA, but the delivery goes through the PDF conversion and the print hook
    // is not called.
    scriptedSeams().expect(QStringLiteral("printer"), path("impreso.pdf"));
    Sali_imp();
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("IMPRESORA"));
    Sali_pln(QString(), 0, QStringLiteral("N"));
    EXPECT_TRUE(rec.prints.isEmpty());
    ASSERT_EQ(rec.converts.size(), 1);
    EXPECT_EQ(int(rec.converts[0].kind), int(Office::Kind::Pdf));
    // Printing covers the current sheet, also when it goes to a file.
    EXPECT_EQ(rec.converts[0].sheets, 1);
    QFile f(path("impreso.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("CONVERTIDO"));
    f.close();

    // The converter reports success here, so nothing but the empty file itself can reveal that
    // there was no output.
    rec.emptyConvert = true;
    scriptedUi().expect(kNoPrinter + QStringLiteral("\r\nNo Se Escribió Nada en «") + path("impreso.pdf")
                        + QStringLiteral("»"));
    Sali_pln(QString(), 0, QStringLiteral("N"));
    rec.failPrint = true;
    // A named printer brings the delivery back to the print hook, which now fails with its own
    // reason.
    inicio().Sali_par = QStringLiteral("Caja");
    scriptedUi().expect(kNoPrinter + QStringLiteral("\r\nsin impresora")); // the reason is told too
    Sali_pln();
}

TEST_F(Output, PreviewWithoutADisplaySaysSo)
{
    // The real spreadsheet program's window, refused on the off-screen platform.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "would open a window";
    // The preview of the fixture would accept anything; the working one is needed to meet the
    // missing display.
    resetOutputHooks();
    openWorkbook();
    setTarget(OutputTarget::screen());
    scriptedUi().expect(
        QStringLiteral("No Hay una Pantalla Disponible para Mostrar la Vista Preliminar: Elija Otra Salida !!"));
    Sali_pln();
    EXPECT_FALSE(plantilla().isOpen());
}

// ---------------------------------------------------------------- one-sheet output keeps its values

// Sheet 1 "Datos" holds 42; sheet 2, the current one, reads it: =Datos!A1*2.
TEST_F(Output, OneSheetOutputKeepsWhatFormulasReadFromOtherSheets)
{
    if (!Office::available())
        GTEST_SKIP() << "no spreadsheet program on this workstation";
    // Records like the fixture's hook but really converts, since its fixed text could not show
    // what a formula yields.
    outputHooks().convert = [this](const QString& in, Office::Kind k, const QString& d, QString* e) {
        rec.converts.append({k, sheetsOf(in)});
        return Office::convert(in, k, d, e);
    };
    auto fill = [this] {
        openWorkbook();
        ASSERT_TRUE(plantilla().book.sheet(1)->rename(QStringLiteral("Datos")));
        plantilla().book.sheet(1)->set(1, 1, workbook::Value(42));
        // Cell B2 of sheet 2 reads A1 of "Datos", 42, and doubles it to 84. Sent alone, sheet 2
        // loses the sheet it reads from, so the result has to be stored as a value.
        plantilla().book.sheet(2)->set(2, 2, workbook::Value::formula(QStringLiteral("Datos!A1*2")));
    };
    // What the spreadsheet program itself reads in the file: cell B2 of its only sheet.
    auto shownBy = [this](const QString& file) {
        QString e;
        const QString csv = Office::convert(file, Office::Kind::Csv, dir.filePath(QStringLiteral("csv")), &e);
        QFile f(csv);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << e.toStdString();
        // Row 2 has nothing in column A and 84 in column B, which makes the second line ",84".
        // Trimming removes a carriage return at its end.
        const QList<QByteArray> lines = f.readAll().split('\n');
        return lines.size() > 1 ? lines[1].trimmed() : QByteArray();
    };

    QString preview;
    outputHooks().show = [&](const QString& f, QString*) {
        // A copy is kept under the test's own folder, so the preview can be read after the
        // delivery has ended.
        QFile::copy(f, path("vista.xlsx"));
        preview = path("vista.xlsx");
        return true;
    };
    fill();
    setTarget(OutputTarget::screen());
    Sali_pln();
    ASSERT_FALSE(preview.isEmpty());
    workbook::Workbook shown;
    ASSERT_TRUE(shown.load(preview));
    ASSERT_EQ(shown.sheetCount(), 1);
    EXPECT_EQ(shown.sheet(1)->value(2, 2).text(), QStringLiteral("84"));
    EXPECT_EQ(shownBy(preview), QByteArray(",84"));

    inicio().Corr_par = true;
    // The first delivery closed the workbook, so both sheets are built again.
    fill();
    Sali_mai(QStringLiteral("ana@clinica.com"), QString(), QString(), QString());
    Sali_pln();
    ASSERT_EQ(rec.mails.size(), 1);
    workbook::Workbook sent;
    ASSERT_TRUE(sent.loadBytes(rec.mails[0].attachments[0].data));
    ASSERT_EQ(sent.sheetCount(), 1);
    EXPECT_EQ(sent.sheet(1)->value(2, 2).text(), QStringLiteral("84")); // no formula left
}

// ---------------------------------------------------------------- Qt's own dialogs

TEST(QtDialogs, SpanishCatalogueLoadsFromQtsTranslations)
{
    ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm")))
        << "qt6-translations-l10n no está instalado: scripts/setup lo instala.";
    // Taken before the installation, which changes the default locale, so that it can be put back
    // for the tests that follow.
    const QLocale before;
    ASSERT_TRUE(installQtTranslations(*qApp));
    // A text from Qt's own catalogue, not from the program.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    EXPECT_EQ(QLocale().monthName(12), QStringLiteral("diciembre")); // the date boxes' calendars
    QLocale::setDefault(before);
    // The installed translators are children of the application. Each is taken out of use before
    // it is deleted, and findChildren returns a list of its own, so deleting during the loop does
    // not disturb it.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    // Without a translator the source text comes back, which proves that the clean-up worked.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
}

} // namespace
