/*
 * Answers the program's requests to the user and the desktop with Qt's own dialogs and services,
 * behind one replaceable object. Callers reach it through seams(); setSeams swaps the object and
 * the clock together, so that time and dialogs come from the same source. The free runModal widens
 * a window to fit its title before passing it to whichever object is installed. startFolder stands
 * apart and picks a file dialog's first folder from the database or the user's standard folders.
 */
#include "framework/seams.h"

#include "core/sqlexec.h"
#include "core/ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

namespace velmor {

namespace {

class QtSeams final : public Seams {
public:
    QString inputBox(const QString& prompt, const QString& title, const QString& value, bool* ok) override
    {
        return ask(prompt, title, value, QLineEdit::Normal, ok);
    }
    QString passwordBox(const QString& prompt, const QString& title, bool* ok) override
    {
        return ask(prompt, title, QString(), QLineEdit::Password, ok);
    }
    // Serves both the plain and the secret box, which differ in echo mode and starting text.
    static QString ask(const QString& prompt, const QString& title, const QString& value, QLineEdit::EchoMode echo,
                       bool* ok)
    {
        // Declared before the dialog, so it is destroyed after it and the pause covers the
        // dialog's whole life.
        ModalPause pause;
        QInputDialog d(QApplication::activeWindow());
        d.setTextEchoMode(echo);
        // An untitled box shows the program's file name without its last suffix: "prog.exe" gives
        // "prog".
        d.setWindowTitle(title.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                         : title);
        d.setLabelText(prompt);
        d.setTextValue(value);
        d.setOkButtonText(QStringLiteral("Aceptar"));
        d.setCancelButtonText(QStringLiteral("Cancelar"));
        const bool accepted = d.exec() == QDialog::Accepted;
        if (ok)
            *ok = accepted;
        // A cancel and an accepted empty text both return an empty string; `ok` alone tells them
        // apart.
        return accepted ? d.textValue() : QString();
    }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override
    {
        ModalPause pause;
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    }
    QString saveFile(const QString& title, const QString& name, const QString& filter) override
    {
        ModalPause pause;
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, name, filter);
    }
    QString choosePrinter(int* copies) override
    {
        ModalPause pause;
        QPrinter printer;
        // A count of zero or less is raised to 1 before it is offered.
        if (copies)
            printer.setCopyCount(qMax(1, *copies));
        QPrintDialog d(&printer, QApplication::activeWindow());
        if (d.exec() != QDialog::Accepted)
            return QString();
        // Written after acceptance, so a cancel leaves the caller's count as it came in.
        if (copies)
            *copies = printer.copyCount();
        // "Print to File (PDF)": no printer, a file name.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            return QFileInfo(printer.outputFileName()).absoluteFilePath();
        return printer.printerName();
    }
    QFont chooseFont(const QFont& initial, bool* ok) override
    {
        ModalPause pause;
        return QFontDialog::getFont(ok, initial, QApplication::activeWindow());
    }
    QColor chooseColor(const QColor& initial, bool* ok) override
    {
        ModalPause pause;
        // Qt reports a cancelled colour dialog as an invalid colour. The caller then gets the
        // initial colour back, with `ok` false.
        const QColor c = QColorDialog::getColor(initial, QApplication::activeWindow());
        if (ok)
            *ok = c.isValid();
        return c.isValid() ? c : initial;
    }
    int runModal(QDialog* dialog) override
    {
        ModalPause pause;
        return dialog->exec();
    }
    QString popupMenu(const QStringList& items) override
    {
        QMenu menu;
        for (const QString& item : items) {
            // The dash is compared without surrounding blanks, so " - " also separates.
            if (item.trimmed() == QLatin1String("-"))
                menu.addSeparator();
            else
                menu.addAction(item);
        }
        QAction* chosen = menu.exec(QCursor::pos());
        // The text comes back exactly as the item was given, so callers can compare it with their
        // own list.
        return chosen ? chosen->text() : QString();
    }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void playSound(const QString& path) override
    {
        if (path.isEmpty()) {
            QApplication::beep();
            return;
        }
        if (!QFileInfo::exists(path))
            return;
        // Created at the first sound and not with this object, which is static and so built before
        // the application exists. One effect is reused, so a new sound takes the place of the one
        // playing.
        if (!effect_) {
            effect_ = new QSoundEffect(qApp);
        }
        effect_->setSource(QUrl::fromLocalFile(path));
        effect_->play();
    }
    bool shell(const QString& target) override
    {
        // An existing path has to become a file URL, since a bare path has no scheme. Anything
        // else is read as an address.
        const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : QUrl(target);
        return QDesktopServices::openUrl(url);
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        // Detached, so the program started goes on running after this one ends.
        return QProcess::startDetached(program, arguments);
    }

private:
    // The application object is its parent and deletes it, so there is no destructor here.
    QSoundEffect* effect_ = nullptr;
};

QtSeams qtSeams;
// Points at the Qt object from the start and is not set to null, so seams() can dereference it
// without a check.
Seams* installed = &qtSeams;

} // namespace

Seams& seams() { return *installed; }
// The object stays the caller's. It must outlive its installation, because both the pointer and
// the clock's function go on using it until setSeams is called again.
void setSeams(Seams* s)
{
    installed = s ? s : &qtSeams;
    if (s)
        setClock([s] { return s->now(); });
    else
        setClock({});
}

int runModal(QDialog* dialog)
{
    // A window narrower than its title has it cut by the window manager ("CAMBIO ...TRASEÑA"):
    // it is made as wide as the title in the title bar's font, with room for the bar's icon and
    // three buttons each as wide as the bar is high, and the margins of both ends.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int bar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
    // Six bar heights are added: one for the icon, three for the buttons and two for the margins.
    // With a bar of 24 and a title of 200 pixels the width needed is 200 + 144 = 344.
    const int title = QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + 4 * bar + 2 * bar;
    // The minimum is raised but not lowered, so a window that already asks for more keeps its
    // width.
    if (dialog->minimumWidth() < title)
        dialog->setMinimumWidth(title);
    // Goes through the installed object, so a scripted one also receives the program's own
    // dialogs.
    return seams().runModal(dialog);
}

QString startFolder(StartIn kind)
{
    const bool backups = kind == StartIn::Backups;
    // The column name is one of two fixed words, so no outside text enters the query.
    const QString named = Rspt_sql(QStringLiteral("select %1 from [PARAMETR_PRIN] where [PARAMETR_PRIN].usua_rgt=0")
                                       .arg(backups ? QStringLiteral("resp_par") : QStringLiteral("plan_par")))
                              .trimmed();
    // The first candidate that is an existing folder wins. An empty setting, a deleted folder or a
    // path to a plain file falls through to the next one, and at last to the home folder.
    for (const QString& folder : {named, QStandardPaths::writableLocation(backups ? QStandardPaths::DesktopLocation
                                                                                  : QStandardPaths::DocumentsLocation)})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QDir(folder).absolutePath();
    return QDir::homePath();
}

} // namespace velmor
