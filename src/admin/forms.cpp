#include "admin/forms.h"

#include "admin/FrmACCE.h"
#include "admin/FrmCLAV.h"
#include "admin/FrmCOPI.h"
#include "admin/FrmENTO.h"
#include "admin/FrmMANT.h"
#include "admin/FrmMENU.h"
#include "admin/FrmPGEN.h"
#include "admin/FrmPVEL.h"
#include "admin/FrmSIST.h"
#include "admin/FrmUSUA.h"
#include "admin/dispatch.h"
#include "admin/inicio.h"
#include "admin/plusKey.h"
#include "admin/session.h"
#include "core/params.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/startparams.h"
#include "schema/upgrade.h"

#include "framework/rights.h"
#include <QCoreApplication>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

namespace velmor::admin {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmACCE>();
    setBarAdministration(&FrmACCE::administer);
    setPlusKey(&Tecl_mas);
    registerForm<FrmMANT>();
    registerForm<FrmCOPI>();
    registerForm<FrmPGEN>();
    registerForm<FrmPVEL>();
    registerForm<FrmSIST>();
    registerForm<FrmUSUA>();
}

} // namespace velmor::admin

namespace velmor {

void installProgram(FrmMDIS& frame, StartForm& start)
{
    installMenuHooks(&frame);
    Sesi_con(frame);
    StartHooks& h = startHooks();
    h.readParameters = [](const QString& key) { FrmPGEN::Leer_par(key.toInt()); };
    h.readProductParameters = [] { FrmPVEL::Leer_par(0); };
    h.forcePasswordChange = [](const QString& user) {
        // The change names the user the login was asked for; the session is not open yet.
        const QString before = par().Usua_par;
        par().Usua_par = user;
        QString password;
        const bool changed = Camb_cla(&password);
        par().Usua_par = before;
        return changed ? password : QString();
    };
    h.showMenu = [] { FrmMENU::Most_men(); };
    h.generateEnvironment = [] { return FrmENTO::generate(par().Base_par); };
    // The login stays out of sight while the chain works on the environment.
    h.upgrade = [&start] {
        start.Datos()->hide();
        ui().processEvents();
        const bool done = Actu_ver();
        start.Datos()->show();
        return done;
    };
    // Closing the start form ends the program, and the last form's closing closes the start form.
    // The loop is left as it stands: a quit would close the windows once more, and the frame's
    // close box is this exit again.
    h.exit = [] {
        Egre_ses([] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); });
        return true;
    };
    inicio().endProgram = [&start] { start.close(); };
    // The frame's close box is the same exit, and the start form goes with it as at its own
    // closing. Not by closing it: a window once closed takes no second closing, and the exit is
    // asked again while a form that refused it is left.
    frame.onClose = [start = QPointer<StartForm>(&start)] {
        if (startHooks().exit)
            startHooks().exit();
        if (start)
            start->hide();
    };
    inicio().showLogin = [&start] { start.showLogin(); };
    inicio().logOut = [] { Sale_ses(); };
    inicio().startScreenChanged = [&start] { start.showStartScreen(); };
}

} // namespace velmor
