#include "admin/FrmMENU.h"
#include "admin/forms.h"
#include "core/connection.h"
#include "core/params.h"
#include "framework/FrmMDIS.h"
#include "framework/output.h"
#include "framework/qtui.h"
#include "platform/mail/keychainstore.h"

#include <QApplication>
#include <QDir>
#include <QStatusBar>

using namespace velmor;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmor"));
    QtUi qtUi;
    setUi(&qtUi);

    par().Temp_par = QDir::tempPath() + QLatin1Char('/');
    // The mail password lives in the user's keyring, never in the settings file.
    mail::KeychainPasswordStore keyring;
    setMailPasswordStore(&keyring);

    registerAdminForms();
    FrmMDIS frame;
    installMenuHooks(&frame);
    frame.show();
    // The server comes from the workstation's settings; the launcher's private cluster is
    // reached through the libpq defaults it exports.
    if (Abre_cnx(Cnx_prin, QStringLiteral("master")))
        frame.statusBar()->showMessage(QStringLiteral("Conectado al Servidor de Datos"));
    return app.exec();
}
