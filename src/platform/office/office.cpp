/*
 * Drives LibreOffice as an outside process to convert, print and open workbooks, and reports
 * failures as Spanish text. A conversion finds the program, writes its settings into a private
 * profile, waits for the lock beside that profile, runs the program into a temporary folder and
 * moves the single result to its destination. Printing builds on conversion: the workbook becomes
 * a PDF, which goes to the spooler command. The user's window runs detached on a second profile
 * and takes no lock. Paths, time-outs and the printer lister come from one shared settings object.
 */
#include "platform/office/office.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

namespace velmor {

namespace {

const QString kProgramName = QStringLiteral("el programa de hojas de cálculo (LibreOffice)");

QString missingMessage(const QString& program)
{
    return QStringLiteral("No se encuentra %1 en «%2». Instálelo o indique su ubicación en la "
                          "configuración del puesto.")
        .arg(kProgramName, program);
}

QString timeoutMessage(int ms)
{
    // Rounded up to whole seconds: a limit of 1500 ms is told as 2, and one of 1 ms as 1 rather
    // than 0.
    return QStringLiteral("El programa de hojas de cálculo (LibreOffice) no terminó en %1 segundos "
                          "y fue detenido.")
        .arg((ms + 999) / 1000);
}

void setError(QString* error, const QString& text)
{
    // Callers may pass null when they do not want the text, so messages go through here instead of
    // being assigned directly.
    if (error)
        *error = text;
}

// Full path of the program, or empty when it cannot be started.
QString resolvedProgram()
{
    const QString p = Office::settings().program;
    if (p.isEmpty())
        return {};
    // A separator marks the setting as a path, which is checked as it stands and never searched on
    // PATH; a bare name such as "soffice" goes to the PATH search below.
    if (p.contains(QLatin1Char('/')) || p.contains(QLatin1Char('\\'))) {
        QFileInfo fi(p);
        // isFile is needed because a folder can carry the execute permission too.
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(p);
}

QString profileIn(const QString& set, const QString& name)
{
    // The configured folder wins, then the user's cache folder, then the temporary folder. The
    // last is shared between users, so the user name becomes part of the folder name there.
    if (!set.isEmpty())
        return QDir(set).absolutePath();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        return cache + QStringLiteral("/velmor/") + name;
    return QDir::tempPath() + QStringLiteral("/velmor-") + name + QLatin1Char('-') + qEnvironmentVariable("USER");
}

// The two default names must stay different: LibreOffice runs one instance per profile, and a
// headless run on the window's profile would meet the window the user has open.
QString profileDir() { return profileIn(Office::settings().profileDir, QStringLiteral("office-profile")); }
QString windowProfileDir() { return profileIn(Office::settings().windowProfileDir, QStringLiteral("office-window")); }

// Gives one settings line in the exact text prepareProfile searches for, line break included. A
// change of spacing here makes the items in existing profiles look missing, so they are added
// again. The arguments are not escaped and must hold no XML special characters.
QByteArray item(const char* path, const char* name, const char* value)
{
    return QByteArray("<item oor:path=\"") + path + "\"><prop oor:name=\"" + name + "\" oor:op=\"fuse\"><value>" + value
           + "</value></prop></item>\n";
}

// Formulas are recalculated on load: a workbook written by our own layer carries no (or stale)
// cached results, and the program would otherwise print those.
QByteArrayList recalcItems()
{
    return {item("/org.openoffice.Office.Calc/Formula/Load", "OOXMLRecalcMode", "0"),
            item("/org.openoffice.Office.Calc/Formula/Load", "ODFRecalcMode", "0")};
}

// The window the user works in speaks Spanish and opens straight on the workbook: no tip of the
// day, no first-start wizard, no news of a version it has always had.
QByteArrayList windowItems()
{
    return recalcItems() << item("/org.openoffice.Setup/L10N", "ooLocale", "es")
                         << item("/org.openoffice.Office.Linguistic/General", "UILocale", "es")
                         << item("/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", "false")
                         << item("/org.openoffice.Office.Common/Misc", "FirstRun", "false")
                         << item("/org.openoffice.Setup/Office", "FirstStartWizardCompleted", "true")
                         << item("/org.openoffice.Setup/Product", "ooSetupLastVersion", "99.0");
}

// Brings the profile's settings file up to date and leaves it untouched when the wanted items are
// already there. Creating the folder here also creates its parent, where Turn puts the lock file,
// so this has to run before a turn is taken.
bool prepareProfile(const QString& dir, const QByteArrayList& items, QString* error)
{
    const QString user = dir + QStringLiteral("/user");
    if (!QDir().mkpath(user)) {
        setError(error, QStringLiteral("No se puede crear la carpeta de trabajo del programa de hojas "
                                       "de cálculo «%1».")
                            .arg(dir));
        return false;
    }
    // The profile is for its owner alone; the other users of the workstation get no access to the
    // folder.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile f(user + QStringLiteral("/registrymodifications.xcu"));
    QByteArray text;
    if (f.open(QIODevice::ReadOnly)) {
        text = f.readAll();
        f.close();
    }
    // The program writes each setting back as one item of this form.
    QByteArray missing;
    // The comparison covers the value as well: if the program has saved ShowTipOfTheDay as true,
    // our item with false is not found and is added again.
    for (const QByteArray& i : items)
        if (!text.contains(i))
            missing += i;
    if (missing.isEmpty())
        return true;
    // Without a closing tag, as in a new profile where the text is still empty, there is no place
    // to insert, so a complete document is written instead.
    const int end = text.lastIndexOf("</oor:items>");
    if (end < 0) {
        text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
               "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
        text += missing;
        text += "</oor:items>\n";
    } else {
        // Later items win: ours go last so they override a value the program saved before.
        text.insert(end, missing);
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size()) {
        setError(error, QStringLiteral("No se puede preparar la configuración del programa de hojas "
                                       "de cálculo en «%1».")
                            .arg(dir));
        return false;
    }
    return true;
}

// The workstation's turn: one headless instance per profile.
class Turn {
public:
    // The lock file lies beside the profile, not in it: "/x/office-profile" gives
    // "/x/office-profile.lock". Runs exclude each other only when they pass the same folder.
    explicit Turn(const QString& dir) : lock_(dir + QStringLiteral(".lock"))
    {
        // Only a dead owner makes the lock stale: a long conversion must keep it.
        lock_.setStaleLockTime(0);
    }
    // Waits up to timeoutMs for the current holder. LockFailedError means that somebody else still
    // has the lock; the other errors concern the file itself, hence the two messages.
    bool take(int timeoutMs, QString* error)
    {
        if (lock_.tryLock(timeoutMs))
            return true;
        if (lock_.error() == QLockFile::LockFailedError)
            setError(error, QStringLiteral("El programa de hojas de cálculo está ocupado con otro "
                                           "trabajo de este puesto. Intente nuevamente en unos momentos."));
        else
            setError(error, QStringLiteral("No se puede reservar el programa de hojas de cálculo: sin "
                                           "permiso para escribir «%1».")
                                .arg(lock_.fileName()));
        return false;
    }

private:
    // Its destructor releases the lock, so the Turn object has to live as long as the run it
    // protects.
    QLockFile lock_;
};

void killTree(QProcess& p)
{
#ifdef Q_OS_UNIX
    // The program is a launcher that starts the real office process: end the whole group.
    const qint64 pid = p.processId();
    // processId is 0 when nothing is running, and a kill on 0 would signal our own process group.
    // The negative number addresses the group that setsid gave the child in run, whose id equals
    // the child's pid.
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
#endif
    // Ends the direct child where there is no group to signal. The wait lets QProcess collect the
    // ended process, and its limit keeps the caller from hanging.
    p.kill();
    p.waitForFinished(5000);
}

// One run of the headless program with its private profile. Returns false with the message.
bool run(const QString& program, const QString& profile, const QStringList& args, QString* error)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(QStringList{QStringLiteral("-env:UserInstallation=")
                                   + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                               QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                               QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck")}
                   + args);
    // With both channels merged, the readAll after a failure also returns what the program wrote
    // as errors.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // Own process group, so a time-out can end everything the launcher started.
    p.setChildProcessModifier([] { ::setsid(); });
#endif
    // The limit applies separately to the start and to the run, and convert has already used it
    // once for the turn, so a call can last longer than timeoutMs.
    const int timeout = Office::settings().timeoutMs;
    p.start();
    if (!p.waitForStarted(timeout)) {
        if (p.error() == QProcess::FailedToStart)
            setError(error, missingMessage(program));
        else
            setError(error, timeoutMessage(timeout));
        // Harmless after a failed start, when there is no process id; after a slow start it ends
        // the process that may still be coming up.
        killTree(p);
        return false;
    }
    if (!p.waitForFinished(timeout)) {
        killTree(p);
        setError(error, timeoutMessage(timeout));
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString out = QString::fromLocal8Bit(p.readAll()).trimmed();
        // Just the last 400 characters of the output are shown, to keep the message readable.
        setError(error, QStringLiteral("El programa de hojas de cálculo terminó con error (código %1).%2")
                            .arg(p.exitCode())
                            .arg(out.isEmpty() ? QString() : QStringLiteral("\n") + out.right(400)));
        return false;
    }
    return true;
}

// Checks the program, the input and the profile; takes nothing yet.
bool prepare(const QString& input, QString* program, QString* profile, QString* error)
{
    *program = resolvedProgram();
    if (program->isEmpty()) {
        setError(error, missingMessage(Office::settings().program));
        return false;
    }
    // The program and the workbook are checked before the profile, so a wrong path is told without
    // creating any folder.
    if (!QFileInfo(input).isFile()) {
        setError(error, QStringLiteral("No se encuentra el libro «%1».").arg(input));
        return false;
    }
    *profile = profileDir();
    return prepareProfile(*profile, recalcItems(), error);
}

// The text before the colon is also the file extension, which extension() cuts out; the rest names
// the export filter. A new Kind needs a case here in that same form.
const char* filterOf(Office::Kind kind)
{
    switch (kind) {
    case Office::Kind::Pdf:
        return "pdf:calc_pdf_Export";
    case Office::Kind::Xls:
        return "xls:MS Excel 97";
    case Office::Kind::Htm:
        return "htm:HTML (StarCalc)";
    case Office::Kind::Xlsx:
        return "xlsx:Calc MS Excel 2007 XML";
    case Office::Kind::Csv:
        return "csv:Text - txt - csv (StarCalc):44,34,76";
    }
    return "";
}

OfficePrinters spoolerPrinters()
{
    OfficePrinters r;
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    if (lpstat.isEmpty())
        return r;
    // Runs lpstat with one option and returns its non-empty lines. LC_ALL=C keeps the answer in
    // English, which the search for the default printer below relies on. A failed start or a run
    // over 10 seconds gives an empty list, the same as having no printers.
    auto ask = [&](const QString& option) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        p.start(lpstat, {option});
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(1000);
            return QStringList();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    for (const QString& line : ask(QStringLiteral("-e")))
        r.names << line.trimmed();
    for (const QString& line : ask(QStringLiteral("-d"))) {
        // "system default destination: Laser" has its colon at 26, and the rest, trimmed, gives
        // "Laser". The answer for no default begins with other words, so defaultName stays empty.
        const int colon = line.indexOf(QLatin1Char(':'));
        if (line.startsWith(QLatin1String("system default destination")) && colon > 0)
            r.defaultName = line.mid(colon + 1).trimmed();
    }
    return r;
}

} // namespace

OfficeSettings& Office::settings()
{
    // One object for the whole process, created at the first call. Callers change it through the
    // reference, and later operations read the new values.
    static OfficeSettings s;
    return s;
}

bool Office::available() { return !resolvedProgram().isEmpty(); }

QString Office::programPath() { return resolvedProgram(); }

QString Office::extension(Kind kind)
{
    const QString f = QString::fromLatin1(filterOf(kind));
    // "xls:MS Excel 97" gives "xls".
    return f.left(f.indexOf(QLatin1Char(':')));
}

// The work is ordered so that the destination is touched last: a failure in any step up to the
// count of produced files leaves an earlier result in place.
QString Office::convert(const QString& input, Kind kind, const QString& outputDir, QString* error)
{
    QString program, profile;
    if (!prepare(input, &program, &profile, error))
        return {};
    if (!QDir().mkpath(outputDir)) {
        setError(error, QStringLiteral("No se puede crear la carpeta «%1».").arg(outputDir));
        return {};
    }
    // The program writes into a private folder of its own: a failed or stopped run leaves
    // nothing half-written where the caller looks, and the folder goes away with it.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/velmor-office-XXXXXX"));
    if (!work.isValid()) {
        setError(error, QStringLiteral("No se puede crear una carpeta temporal en «%1».").arg(QDir::tempPath()));
        return {};
    }
    // Taken after prepare, which makes the folder the lock file needs, and held until the function
    // returns, so the next run starts only after this result has been moved.
    Turn turn(profile);
    if (!turn.take(settings().timeoutMs, error))
        return {};
    const QFileInfo in(input);
    if (!run(program, profile,
             {QStringLiteral("--convert-to"), QString::fromLatin1(filterOf(kind)), QStringLiteral("--outdir"),
              work.path(), in.absoluteFilePath()},
             error))
        return {};
    const QStringList produced = QDir(work.path()).entryList(QDir::Files);
    // Exit code 0 alone is not taken as success. The folder was empty before the run, so exactly
    // one file must be there, whatever its name; none or several count as a failed conversion.
    if (produced.size() != 1) {
        setError(error, QStringLiteral("El programa de hojas de cálculo no pudo convertir «%1» a %2.")
                            .arg(in.fileName(), extension(kind).toUpper()));
        return {};
    }
    // completeBaseName drops only the last suffix: "ventas.2024.xlsx" as Pdf becomes
    // "ventas.2024.pdf".
    const QString target = QDir(outputDir).absoluteFilePath(in.completeBaseName() + QLatin1Char('.') + extension(kind));
    // QFile::rename does not overwrite, so an earlier result has to go first. When the temporary
    // folder is on another file system, rename falls back to copying.
    QFile::remove(target);
    if (!QFile::rename(work.filePath(produced.first()), target)) {
        setError(error, QStringLiteral("No se puede escribir «%1»: puede estar abierto en otro programa.").arg(target));
        return {};
    }
    return target;
}

bool Office::print(const QString& input, const QString& printerName, int copies, QString* error)
{
    QString program, profile;
    if (!prepare(input, &program, &profile, error))
        return false;
    // Looked up before the conversion, so a missing spooler is told at once and not after a long
    // run.
    const QString spooler = QStandardPaths::findExecutable(settings().spooler);
    if (spooler.isEmpty()) {
        setError(error, QStringLiteral("No se encuentra el sistema de impresión (%1). Instale CUPS en este puesto.")
                            .arg(settings().spooler));
        return false;
    }
    // A lister installed in the settings replaces the lpstat query completely, default printer
    // included.
    const OfficePrinters printers = settings().printers ? settings().printers() : spoolerPrinters();
    // Zero or negative copies print one.
    QStringList args{QStringLiteral("-n"), QString::number(qMax(1, copies))};
    if (printerName.isEmpty()) {
        if (printers.defaultName.isEmpty()) {
            setError(error, QStringLiteral("Este puesto no tiene una impresora predeterminada."));
            return false;
        }
    } else {
        // Asked first, so that an unknown name is told before any work is done.
        if (!printers.names.contains(printerName, Qt::CaseInsensitive)) {
            setError(error, QStringLiteral("La impresora «%1» no se encuentra disponible.").arg(printerName));
            return false;
        }
        // This job only: the workstation's default printer is left alone.
        args << QStringLiteral("-d") << printerName;
    }
    // The spooler prints documents, not workbooks: the program lays the pages out first.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/velmor-print-XXXXXX"));
    if (!work.isValid()) {
        setError(error, QStringLiteral("No se puede crear una carpeta temporal en «%1».").arg(QDir::tempPath()));
        return false;
    }
    // No turn is taken in print, because convert takes its own: a lock held here would make
    // convert wait for this same call until the time-out.
    const QString pdf = convert(input, Kind::Pdf, work.path(), error);
    if (pdf.isEmpty())
        return false;
    if (QFileInfo(pdf).size() == 0) {
        setError(error, QStringLiteral("El libro «%1» no tiene nada que imprimir.").arg(QFileInfo(input).fileName()));
        return false;
    }
    QProcess lp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    lp.setProcessEnvironment(env);
    lp.setProcessChannelMode(QProcess::MergedChannels);
    // "--" ends the options, so what follows is read as a file name. The PDF lies in the temporary
    // folder, which must outlive this command; it is removed when print returns.
    lp.start(spooler, args << QStringLiteral("--") << pdf);
    const bool finished = lp.waitForFinished(settings().timeoutMs);
    // Read before the kill, so that whatever the command said reaches the error message. LC_ALL=C
    // above keeps "request id" untranslated for the test below.
    const QString said = QString::fromLocal8Bit(lp.readAll()).trimmed();
    if (!finished) {
        lp.kill();
        lp.waitForFinished(1000);
    }
    // The spooler answers a queued job with its request id; anything else is a job that is not.
    if (!finished || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0
        || !said.contains(QLatin1String("request id"))) {
        setError(error, QStringLiteral("El sistema de impresión no aceptó el trabajo%1")
                            .arg(said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said.right(400)));
        return false;
    }
    return true;
}

// Returns as soon as the process is started, so true does not mean that the workbook opened. There
// is no turn and no time-out, since the window stays for as long as the user wants it.
bool Office::show(const QString& input, QString* error)
{
    const QString program = resolvedProgram();
    if (program.isEmpty()) {
        setError(error, missingMessage(settings().program));
        return false;
    }
    const QFileInfo in(input);
    if (!in.isFile()) {
        setError(error, QStringLiteral("No se encuentra el libro «%1».").arg(input));
        return false;
    }
    // A window of its own, not headless: the workbook is the user's to look at, edit and print.
    const QString profile = windowProfileDir();
    if (!prepareProfile(profile, windowItems(), error))
        return false;
    if (!QProcess::startDetached(program, {QStringLiteral("-env:UserInstallation=")
                                               + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                                           QStringLiteral("--nologo"), in.absoluteFilePath()})) {
        setError(error, missingMessage(program));
        return false;
    }
    return true;
}

} // namespace velmor
