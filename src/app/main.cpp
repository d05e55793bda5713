#include "admin/forms.h"
#include "admin/inicio.h"
#include "app/program.h"
#include "core/params.h"
#include "core/startup.h"
#include "framework/FrmMDIS.h"
#include "framework/chrome.h"
#include "framework/output.h"
#include "framework/qttranslations.h"
#include "framework/qtui.h"
#include "messaging/FrmAYUD.h"
#include "messaging/FrmRMNS.h"
#include "messaging/FrmZERN.h"
#include "platform/mail/keychainstore.h"
#include "platform/secrets/secretstore.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

using namespace velmor;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmor/velmor.png")));
    setProgramFont();
    installQtTranslations(app);
    // The switches are read once; the passwords among them then leave the process list.
    setCommandLine(QCoreApplication::arguments().mid(1));
    hideSecretArguments(argc, argv);
    QtUi qtUi;
    setUi(&qtUi);

    par().Temp_par = QDir::tempPath() + QLatin1Char('/');
    // Passwords live in the user's keyring, never in the settings file.
    mail::KeychainPasswordStore keyring;
    setMailPasswordStore(&keyring);
    mail::KeychainPasswordStore workstation(QStringLiteral("Velmor equipo"));
    secrets::setStore(&workstation);

    FrmMDIS frame;
    frame.showMaximized();
    // The server comes from the switches and the workstation's settings; with none, the
    // launcher's private cluster is reached through the libpq defaults it exports.
    // A window of its own, not one kept above the frame: the session's forms work in the frame.
    StartForm start;
    registerProgramForms();
    installProgram(frame, start);
    installToolbox(&frame);
    installMessaging(&frame);
    installHelp(&frame);
    startHooks().showToolbox = [] { FrmZERN::Most_her(); };
    start.show();
    start.activateWindow();
    return app.exec();
}
