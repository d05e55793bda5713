/*
 * Turns the user's choice of output into a result. The Sali_ choosers and composeMailTarget store
 * a target, and deliverWorkbook later takes a workbook there as a preview, a print, a file or
 * mail; Sali_pln does this for the open template. Conversion, printing, display and sending go
 * through the replaceable functions of outputHooks. Where one sheet alone is wanted, singleSheet
 * cuts it out of a copy, so the workbook at hand keeps its sheets. Mail settings live in the
 * workstation's settings file, and the password in the store given to setMailPasswordStore.
 */
#include "framework/output.h"

#include "core/params.h"
#include "core/startup.h"
#include "core/ui.h"
#include "framework/FrmMAIL.h"
#include "framework/FrmMDIS.h"
#include "framework/actions.h"
#include "framework/activity.h"
#include "framework/outputtarget.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "platform/workbook/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <list>
#include <memory>

namespace velmor {

namespace {

const QString kRefused = QStringLiteral("Prestación Deshabilitada por Auditoría !!");
const QString kInUse = QStringLiteral("El Libro de Excel que Intenta Guardar Está Siendo Utilizado, \r\n"
                                      "Cierrelo e Intente Nuevamente la Emisión !!");
const QString kNoPrinter = QStringLiteral("La Impresora Elegida No se Encuentra Disponible !!");
const QString kNoKind =
    QStringLiteral("El Nombre Elegido No Corresponde a un Libro, una Página Web ni un Documento PDF !!");
const QString kNoDisplay = QStringLiteral("No Hay una Pantalla Disponible para Mostrar la Vista Preliminar: "
                                          "Elija Otra Salida !!");
const QString kNoLock =
    QStringLiteral("No Está Disponible la Protección con Clave del Libro: el Libro No Fue Guardado !!");

// Not owned here: whoever registers the store must keep it alive while mail can be sent. Null
// means the workstation has no keyring.
mail::PasswordStore* passwordStore = nullptr;

// Declared ahead of its definition because outputHooks and resetOutputHooks call it first.
OutputHooks realHooks();

// Preview files must outlive the call: the user's program opens them after we return. They are
// private (owner only) and go when the program ends.
std::list<std::unique_ptr<QTemporaryDir>>& previewDirs()
{
    // Holding the objects is what keeps the files: a QTemporaryDir deletes its folder when it is
    // destroyed.
    static std::list<std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}

std::unique_ptr<QTemporaryDir> privateDir()
{
    // Qt replaces the X's with random characters, so each call gets a folder of its own. Callers
    // must test for null before they build a path in it.
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velmor-XXXXXX"));
    if (!dir->isValid())
        return nullptr;
    // The execute bit is needed for the owner to enter the folder.
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

// A copy holding one sheet only, reduced to values. The formulas are turned into their results
// before the other sheets go, so one that reads another sheet keeps what it showed; the results
// come from the spreadsheet program, our own layer calculates nothing.
bool singleSheet(workbook::Workbook& book, int sheet, workbook::Workbook* out, QString* error)
{
    // The copy is made by saving to bytes and loading them into `out`, which leaves the caller's
    // workbook as it was.
    const auto bytes = book.saveBytes();
    if (!bytes || !out->loadBytes(*bytes)) {
        *error = bytes ? out->error() : book.error();
        return false;
    }
    workbook::Sheet* kept = out->sheet(sheet);
    if (!kept) {
        *error = out->error();
        return false;
    }
    if (kept->hasFormulas()) {
        // The spreadsheet program works on files, so the copy goes out to disk and comes back
        // recalculated. The folder is deleted at the end of this block, once the result is loaded.
        auto dir = privateDir();
        const QString file = dir ? dir->filePath(QStringLiteral("calculo.xlsx")) : QString();
        if (!dir || !out->save(file)) {
            *error = dir ? out->error() : QStringLiteral("No Se Pudo Crear la Carpeta Temporal");
            return false;
        }
        // Into a folder of its own: the result has the same name as the input.
        const QString calculated =
            outputHooks().convert(file, Office::Kind::Xlsx, dir->filePath(QStringLiteral("r")), error);
        if (calculated.isEmpty())
            return false;
        // `out` now holds the recalculated workbook, so the sheet has to be fetched from it again.
        if (!out->load(calculated) || !(kept = out->sheet(sheet))) {
            *error = out->error();
            return false;
        }
        kept->formulasToValues();
    }
    // Counting down keeps the numbers of the sheets still to be visited unchanged. With three
    // sheets and number 2 kept, sheet 3 goes first and then sheet 1.
    for (int n = out->sheetCount(); n >= 1; --n)
        if (n != sheet && !out->deleteSheet(n)) {
            *error = out->error();
            return false;
        }
    return true;
}

bool copyInto(const QString& from, const QString& to, QString* error)
{
    QFile in(from);
    // QSaveFile replaces the target only at commit, so a failure before that leaves an existing
    // file as it was.
    QSaveFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        *error = in.isOpen() ? out.errorString() : in.errorString();
        return false;
    }
    out.write(in.readAll());
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

QStringList addresses(const QString& list)
{
    // Both separators are accepted and blank entries dropped: "x; y,,z" gives x, y and z.
    QStringList out;
    for (const QString& a : list.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            out << a.trimmed();
    return out;
}

// Recipients that can be sent to as they stand; a placeholder ("?@?", "@") or an empty list
// cannot.
bool sendable(const QString& recipients)
{
    const QStringList list = addresses(recipients);
    if (list.isEmpty())
        return false;
    // One address that cannot be formatted makes the whole list unfit to send. The formatted forms
    // and the reason are thrown away, since just the verdict is wanted.
    for (const QString& a : list) {
        QByteArray header, envelope;
        QString ignored;
        if (!mail::formatAddress(a, &header, &envelope, &ignored))
            return false;
    }
    return true;
}

// The mail form, with the frame's message poll paused while it is up. True when the user sent.
bool composeInForm(OutputTarget& t)
{
    FrmMDIS* frame = FrmMDIS::instance();
    if (frame)
        frame->Mens_tmr()->stop();
    // A composeMail hook takes the place of the form when it is set; by default it is empty and
    // FrmMAIL is used.
    const bool sent = outputHooks().composeMail ? outputHooks().composeMail(t) : FrmMAIL::compose(t);
    // Comes before the test of `sent`, so polling resumes after a cancelled form too, provided
    // Mens_par is on.
    if (frame && inicio().Mens_par)
        frame->Mens_tmr()->start();
    if (!sent)
        return false;
    t.text = t.text.trimmed().toLower();
    t.cc = t.cc.trimmed().toLower();
    t.bcc = t.bcc.trimmed().toLower();
    return true;
}

// What the mail form gave beside the recipients and subject: copies and a comment.
void composed(const OutputTarget& t, mail::Message& m)
{
    m.cc = addresses(t.cc);
    m.bcc = addresses(t.bcc);
    // A blank comment leaves the message body untouched. Otherwise the form's HTML is reduced to
    // plain text through a text document.
    if (!t.comment.trimmed().isEmpty()) {
        QTextDocument doc;
        doc.setHtml(t.comment);
        m.body = doc.toPlainText();
    }
}

// The target a mail form left: mail to what was typed, or no output when it names nobody.
OutputTarget composedTarget(OutputTarget t)
{
    // Just an "@" is looked for here; whether the addresses can be used is judged by sendMail at
    // delivery.
    t.kind = t.text.contains(u'@') ? OutputTarget::Kind::Mail : OutputTarget::Kind::None;
    if (t.kind == OutputTarget::Kind::None)
        t.text.clear();
    return t;
}

void sendMail(workbook::Workbook& book, int sheet, const OutputTarget& target)
{
    // A copy, because the form writes its changes into the target it is given.
    OutputTarget t = target;
    bool composedHere = false;
    if (!sendable(t.text)) {
        // A placeholder is for the user to fill in, never an address to send to.
        QStringList kept;
        for (const QString& a : addresses(t.text))
            if (sendable(a))
                kept << a;
        // The form opens with the usable addresses alone: a good one followed by "?@?" leaves the
        // good one.
        t.text = kept.join(QStringLiteral("; "));
        if (!composeInForm(t))
            return;
        composedHere = true;
    }
    const bool whole = salida().Corr_par_deri;
    // Starts the activity display; both ways out below must end it with "F".
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Preparando el Correo Electrónico"));
    QString error;
    mail::Message m;
    std::optional<QByteArray> bytes;
    if (whole) {
        // The whole workbook, with importance high.
        bytes = book.saveBytes();
        m.highImportance = true;
    } else {
        // The current sheet alone, with a return receipt.
        workbook::Workbook one;
        // On failure `bytes` stays without a value and the reason is in `error`, so the test below
        // reports both modes in one place.
        if (singleSheet(book, sheet, &one, &error))
            bytes = one.saveBytes();
        m.returnReceipt = true;
    }
    // In whole-workbook mode the copies and the comment may already be in the target, from the
    // form Sali_mai showed when it was chosen.
    if (whole || composedHere)
        composed(t, m);
    // Read after the form has run, so these are the addresses the user confirmed.
    m.to = addresses(t.text);
    m.subject = t.subject;
    if (!bytes) {
        Acti_vnt(QStringLiteral("F"), QString());
        // In whole-workbook mode nothing has written `error` yet, so the reason comes from the
        // workbook itself.
        Mens_box(QStringLiteral("No Se Pudo Preparar el Libro para el Correo: ")
                     + (error.isEmpty() ? book.error() : error) + QStringLiteral(" !!"),
                 MB::Critical);
        return;
    }
    // The attachment is named after the user, or "libro.xlsx" when no user is set.
    const QString user = par().Usua_par.isEmpty() ? QStringLiteral("libro") : par().Usua_par;
    m.attachments << mail::Attachment{
        user + QStringLiteral(".xlsx"), *bytes,
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")};

    Acti_vnt(QStringLiteral("A"), QStringLiteral("Despachando Correo Electrónico"));
    const bool sent = sendWorkstationMail(m, &error);
    Acti_vnt(QStringLiteral("F"), QString());
    if (!sent)
        Mens_box(error, MB::Critical);
}

// Printing to a file, as the printer dialog offers: the sheet as a PDF document there.
bool printToFile(const QString& sheetFile, const QString& path, const QString& workDir, QString* error)
{
    const QString pdf = outputHooks().convert(sheetFile, Office::Kind::Pdf, workDir, error);
    if (pdf.isEmpty())
        return false;
    // An empty document counts as a failure both before and after the copy. The size tests write
    // no reason of their own, hence the message below.
    if (QFileInfo(pdf).size() == 0 || !copyInto(pdf, path, error) || QFileInfo(path).size() == 0) {
        if (error->isEmpty())
            *error = QStringLiteral("No Se Escribió Nada en «%1»").arg(path);
        return false;
    }
    return true;
}

void printSheet(workbook::Workbook& book, int sheet, const QString& printer)
{
    QString error;
    workbook::Workbook one;
    auto dir = privateDir();
    const QString file = dir ? dir->filePath(QStringLiteral("impresion.xlsx")) : QString();
    bool printed = false;
    // The first step that fails leaves `printed` false, so one message at the end serves them all.
    // A printer given as a path means a PDF file written there instead of a print job.
    if (!dir)
        error = QStringLiteral("No Se Pudo Crear la Carpeta Temporal");
    else if (singleSheet(book, sheet, &one, &error)) {
        if (!one.save(file))
            error = one.error();
        else if (isPath(printer))
            printed = printToFile(file, printer, dir->filePath(QStringLiteral("pdf")), &error);
        else
            printed = outputHooks().print(file, printer, std::max(1, salida().copies), &error);
    }
    if (!printed)
        Mens_box(error.isEmpty() ? kNoPrinter : kNoPrinter + QStringLiteral("\r\n") + error, MB::Critical);
}

void showSheet(workbook::Workbook& book, int sheet)
{
    QString error;
    workbook::Workbook one;
    auto dir = privateDir();
    const QString file = dir ? dir->filePath(QStringLiteral("vista.xlsx")) : QString();
    // The tests run from left to right and stop at the first failure, so `file` is not used when
    // there is no folder.
    if (!dir || !singleSheet(book, sheet, &one, &error) || !one.save(file)) {
        Mens_box(QStringLiteral("No Se Pudo Preparar la Vista Preliminar: ") + error + QStringLiteral(" !!"),
                 MB::Critical);
        return;
    }
    if (!outputHooks().show(file, &error)) {
        Mens_box(error, MB::Critical);
        return;
    }
    // Handed over only after the viewer has started; on the earlier returns `dir` is destroyed and
    // the folder goes with it.
    previewDirs().push_back(std::move(dir));
}

// Somewhere to show a window: a display, and a real platform rather than the off-screen one.
bool displayAvailable()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    // An X11 display or a Wayland one is enough.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The name the save dialog gave, with the filter's extension when it has none we know.
QString withExtension(const QString& name, const QString& ext)
{
    // An empty name means the dialog was cancelled and must stay empty, because chooseFile tests
    // for it. "ventas" with ".xls" becomes "ventas.xls".
    if (name.isEmpty() || fileKindOf(name) != OutputTarget::FileKind::Unknown)
        return name;
    return name + ext;
}

void chooseFile(const QString& filter, const QString& ext)
{
    if (!inicio().Exce_par) {
        // The target is emptied before the refusal is told, so an earlier choice is not used by
        // mistake.
        setTarget(OutputTarget());
        Mens_box(kRefused, MB::Critical);
        return;
    }
    const QString name = withExtension(seams().saveFile(QStringLiteral("Guardar"), startFolder(), filter), ext);
    // Cancelling the dialog also drops the earlier target.
    setTarget(name.isEmpty() ? OutputTarget() : OutputTarget::file(name));
}

} // namespace

OutputHooks& outputHooks()
{
    // Returned by reference, so a caller can replace single functions and the change holds for all
    // later output.
    static OutputHooks h = realHooks();
    return h;
}

// Assigns into the same object, so references already taken see the restored functions.
void resetOutputHooks() { outputHooks() = realHooks(); }

namespace {

OutputHooks realHooks()
{
    OutputHooks h;
    h.convert = [](const QString& in, Office::Kind k, const QString& dir, QString* e) {
        return Office::convert(in, k, dir, e);
    };
    h.print = [](const QString& in, const QString& p, int c, QString* e) { return Office::print(in, p, c, e); };
    h.show = [](const QString& in, QString* e) {
        // Tested before the program is started, so the user is told to choose another output.
        if (!displayAvailable()) {
            *e = kNoDisplay;
            return false;
        }
        return Office::show(in, e);
    };
    h.send = [](const mail::Settings& s, const QString& p, const mail::Message& m, QString* e) {
        return mail::send(s, p, m, e);
    };
    // Left empty on purpose: composeInForm then opens the real form.
    h.composeMail = nullptr;
    return h;
}

} // namespace

void setMailPasswordStore(mail::PasswordStore* store) { passwordStore = store; }

mail::Settings mailSettings()
{
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Correo"));
    mail::Settings m;
    m.server = s.value(QStringLiteral("Servidor")).toString();
    // A missing key keeps the default that mail::Settings starts with; the same goes for the
    // timeout.
    m.port = s.value(QStringLiteral("Puerto"), m.port).toInt();
    m.account = s.value(QStringLiteral("Cuenta")).toString();
    m.security = mail::securityFromText(s.value(QStringLiteral("Seguridad")).toString());
    m.timeoutSeconds = s.value(QStringLiteral("Espera"), m.timeoutSeconds).toInt();
    return m;
}

namespace {

// Whether the account's password was put in the keyring. Settings written before the mark
// existed say nothing: their password is looked for there.
const QString kPasswordKept = QStringLiteral("ClaveGuardada");

bool passwordKept()
{
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    return s.value(QStringLiteral("Correo/") + kPasswordKept, true).toBool();
}

} // namespace

// True with an empty password means none is needed; false means the keyring could not be read and
// `error` says why.
bool mailPassword(const mail::Settings& settings, QString* password, QString* error)
{
    password->clear();
    // An account stored without a password needs no keyring: a workstation without one sends.
    if (!passwordStore || settings.account.isEmpty() || !passwordKept())
        return true;
    // The key is made from account and server together, so changing either one points to another
    // entry.
    return passwordStore->read(mail::passwordKey(settings.account, settings.server), password, error);
}

// The password has three cases: no value leaves the keyring and its mark as they are, an empty
// text removes the stored password, and any other text is stored.
bool storeMailSettings(const mail::Settings& settings, const std::optional<QString>& password, QString* error)
{
    if (password && !passwordStore && !password->isEmpty()) {
        *error = QStringLiteral("No Está Disponible el Llavero del Usuario para Guardar la Clave del Correo !!");
        return false;
    }
    if (password && passwordStore) {
        // Read before the file is overwritten below, since the old key can be worked out only from
        // the old settings.
        const mail::Settings before = mailSettings();
        const QString key = mail::passwordKey(settings.account, settings.server);
        const QString oldKey = mail::passwordKey(before.account, before.server);
        // The keyring first: a password that cannot be kept leaves the settings as they were. An
        // emptied one is marked below as not kept, so a copy the keyring could not drop is never used.
        if (!settings.account.isEmpty()) {
            if (!password->isEmpty() && !passwordStore->write(key, *password, error))
                return false;
            if (QString ignored; password->isEmpty())
                passwordStore->remove(key, &ignored);
        }
        // A password left under an account no longer in use goes with it.
        if (QString ignored; !before.account.isEmpty() && oldKey != key)
            passwordStore->remove(oldKey, &ignored);
    }
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Correo"));
    s.setValue(QStringLiteral("Servidor"), settings.server);
    s.setValue(QStringLiteral("Puerto"), settings.port);
    s.setValue(QStringLiteral("Cuenta"), settings.account);
    s.setValue(QStringLiteral("Seguridad"), mail::securityText(settings.security));
    s.setValue(QStringLiteral("Espera"), settings.timeoutSeconds);
    // Written only when a password was given, so saving the other settings does not change the
    // mark.
    if (password)
        s.setValue(kPasswordKept, !settings.account.isEmpty() && !password->isEmpty());
    s.endGroup();
    // Forces the write now, so that status() can tell whether the file was really written.
    s.sync();
    if (s.status() != QSettings::NoError) {
        *error = QStringLiteral("No es Posible Grabar los Parámetros del Equipo en ") + settingsFilePath()
                 + QStringLiteral(" !!");
        return false;
    }
    return true;
}

bool sendWorkstationMail(mail::Message message, QString* error)
{
    const mail::Settings settings = mailSettings();
    message.from = settings.account;
    QString password;
    // A password that cannot be read stops here with its own reason, and nothing is sent.
    return mailPassword(settings, &password, error) && outputHooks().send(settings, password, message, error);
}

// Works with the settings and password passed in, not the stored ones, so they can be tried before
// they are saved. The message goes from the account to itself.
bool sendTestMail(const mail::Settings& settings, const QString& password, QString* error)
{
    mail::Message m;
    m.from = settings.account;
    m.to = {settings.account};
    m.subject = QStringLiteral("Mensaje de Prueba");
    m.body = QStringLiteral("Este mensaje confirma que el equipo %1 puede enviar correo por %2.")
                 .arg(QSysInfo::machineHostName(), settings.server);
    return outputHooks().send(settings, password, m, error);
}

// An action that matches none of the words leaves the target alone and just returns the current
// text.
QString Sali_acc(const QString& action)
{
    if (action == QLatin1String("VistaPreliminar"))
        setTarget(OutputTarget::screen());
    else if (action == Act::Imprimir)
        Sali_imp();
    else if (action == Act::Guardar)
        Sali_arc(QString());
    else if (action == Act::Publicar)
        Sali_htm();
    else if (action == Act::Enviar)
        Sali_mai(QStringLiteral("?@?"), QString(), QString(), QString());
    return inicio().Sali_par;
}

void Sali_imp()
{
    // The choice is kept for our own prints: the workstation's default printer stays as it is.
    int copies = salida().copies;
    const QString printer = seams().choosePrinter(&copies);
    if (printer.isEmpty()) {
        setTarget(OutputTarget());
        return;
    }
    OutputTarget t;
    t.kind = OutputTarget::Kind::Printer;
    // For this kind the text is just a label, and deliverWorkbook takes the device from `printer`.
    // A NamedPrinter target carries the device name in the text.
    t.text = QStringLiteral("IMPRESORA");
    t.printer = printer;
    salida().copies = std::max(1, copies);
    salida().chosenPrinter = printer;
    setTarget(t);
}

void Sali_arc(const QString& kind)
{
    // "doc" matches in upper or lower case; everything else, the empty text from Sali_acc
    // included, means a workbook.
    if (kind.compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0)
        chooseFile(QStringLiteral("Documentos de Microsoft Word (*.doc)"), QStringLiteral(".doc"));
    else
        chooseFile(QStringLiteral("Libros de Microsoft Excel (*.xls)"), QStringLiteral(".xls"));
}

void Sali_htm() { chooseFile(QStringLiteral("Página Web (*.htm)"), QStringLiteral(".htm")); }

void Sali_mai(const QString& to, const QString& cc, const QString& bcc, const QString& subject)
{
    if (!inicio().Corr_par) {
        setTarget(OutputTarget());
        Mens_box(kRefused, MB::Critical);
        return;
    }
    OutputTarget t;
    t.kind = OutputTarget::Kind::Mail;
    // In this mode no form is shown yet: the target is stored, and sendMail opens the form at
    // delivery if the recipients cannot be used. An empty recipient becomes "@" for that reason.
    if (!salida().Corr_par_deri) {
        t.text = to.isEmpty() ? QStringLiteral("@") : to;
        t.subject = subject;
        setTarget(t);
        return;
    }
    // The mail form starts from an empty target: closing it without sending leaves no output.
    setTarget(OutputTarget());
    t.text = to;
    t.cc = cc;
    t.bcc = bcc;
    t.subject = subject;
    if (composeInForm(t))
        setTarget(composedTarget(t));
}

// Shows the form at once whatever Corr_par_deri says, unlike Sali_mai.
void composeMailTarget(const QString& to)
{
    if (!inicio().Corr_par) {
        setTarget(OutputTarget());
        Mens_box(kRefused, MB::Critical);
        return;
    }
    setTarget(OutputTarget());
    OutputTarget t;
    t.kind = OutputTarget::Kind::Mail;
    t.text = to;
    if (composeInForm(t))
        setTarget(composedTarget(t));
}

// Sends a message without an attachment straight away and leaves the current output target
// untouched.
void composeMessage(const QString& to)
{
    OutputTarget t;
    t.kind = OutputTarget::Kind::Mail;
    t.text = to;
    // The form can be confirmed with no recipient left, and then nothing is sent.
    if (!composeInForm(t) || addresses(t.text).isEmpty())
        return;
    mail::Message m;
    composed(t, m);
    m.to = addresses(t.text);
    m.subject = t.subject;
    QString error;
    if (!sendWorkstationMail(m, &error))
        Mens_box(error, MB::Critical);
}

bool saveWorkbookAs(workbook::Workbook& book, const QString& path, OutputTarget::FileKind kind, QString* error)
{
    auto dir = privateDir();
    if (!dir) {
        *error = QStringLiteral("No Se Pudo Crear la Carpeta Temporal");
        return false;
    }
    workbook::Workbook page;
    // Points either to the caller's workbook or to `page`, which is declared outside the block
    // below so that it lives until the save.
    workbook::Workbook* source = &book;
    if (kind == OutputTarget::FileKind::Htm) {
        // A web page shows the first sheet only.
        if (!singleSheet(book, 1, &page, error))
            return false;
        source = &page;
    }
    // Each format starts from this xlsx in the private folder, and the user's path is touched
    // once, by the copy at the end.
    const QString xlsx = dir->filePath(QStringLiteral("libro.xlsx"));
    if (!source->save(xlsx)) {
        *error = source->error();
        return false;
    }
    QString written = xlsx;
    switch (kind) {
    case OutputTarget::FileKind::Xlsx:
        break;
    case OutputTarget::FileKind::Xls:
        written = outputHooks().convert(xlsx, Office::Kind::Xls, dir->path(), error);
        break;
    case OutputTarget::FileKind::Htm:
        written = outputHooks().convert(xlsx, Office::Kind::Htm, dir->path(), error);
        break;
    case OutputTarget::FileKind::Pdf:
        written = outputHooks().convert(xlsx, Office::Kind::Pdf, dir->path(), error);
        break;
    case OutputTarget::FileKind::Unknown:
        *error = kNoKind;
        return false;
    }
    // An empty name means the conversion failed and has already left its reason in `error`.
    return !written.isEmpty() && copyInto(written, path, error);
}

void deliverWorkbook(workbook::Workbook& book, int currentSheet, const OutputTarget& t)
{
    QString error;
    switch (t.kind) {
    case OutputTarget::Kind::None:
        break;
    case OutputTarget::Kind::Screen:
        showSheet(book, currentSheet);
        break;
    case OutputTarget::Kind::Mail:
        sendMail(book, currentSheet, t);
        break;
    case OutputTarget::Kind::File:
    case OutputTarget::Kind::WebPage:
        // The kind is settled before any work is done, so a refused name or a locked workbook
        // writes nothing.
        if (t.fileKind == OutputTarget::FileKind::Unknown)
            Mens_box(kNoKind, MB::Critical);
        else if (salida().Exce_par_clav
                 && (t.fileKind == OutputTarget::FileKind::Xls || t.fileKind == OutputTarget::FileKind::Xlsx))
            // Our workbooks cannot carry a password yet; an unprotected copy is not what was asked.
            Mens_box(kNoLock, MB::Critical);
        else if (!saveWorkbookAs(book, t.text, t.fileKind, &error))
            Mens_box(kInUse, MB::Critical);
        break;
    case OutputTarget::Kind::Printer:
        printSheet(book, currentSheet, t.printer);
        break;
    case OutputTarget::Kind::NamedPrinter:
        printSheet(book, currentSheet, t.text);
        break;
    }
}

// Delivers the open template and then closes it, unless `keepOpen` holds some text. Without an
// open template it does nothing.
void Sali_pln(const QString& fileName, int sheet, const QString& keepOpen)
{
    TemplateWorkbook& p = plantilla();
    if (!p.isOpen())
        return;
    // Sheet 0 keeps the current sheet. The selection comes first because the delivery below reads
    // p.sheet.
    if (sheet != 0)
        Sele_hoj(sheet);
    if (!fileName.isEmpty()) {
        QString error;
        // A file name given here takes precedence over the target the user chose, which stays
        // unchanged.
        const OutputTarget t = OutputTarget::file(fileName);
        if (t.fileKind == OutputTarget::FileKind::Unknown)
            Mens_box(kNoKind, MB::Critical);
        else if (!saveWorkbookAs(p.book, fileName, t.fileKind, &error))
            Mens_box(kInUse, MB::Critical);
    } else {
        deliverWorkbook(p.book, p.sheet, currentTarget());
    }
    // Reached after a failed delivery too, so the template is closed either way.
    if (keepOpen.isEmpty())
        p.close();
}

} // namespace velmor
