#include "admin/session.h"

#include "admin/FrmBLOQ.h"
#include "admin/inicio.h"
#include "core/connection.h"
#include "core/login.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/form.h"
#include "framework/startparams.h"

#include <QApplication>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>

namespace velmor {

namespace {

// Every data form, in the frame or alone, last loaded first.
QList<Form*> openForms()
{
    QList<Form*> forms;
    if (FrmMDIS* frame = FrmMDIS::instance())
        forms = frame->forms();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible() && !forms.contains(f))
            forms << f;
    std::reverse(forms.begin(), forms.end());
    return forms;
}

// Closes them all; false when one refused.
bool closeForms(CloseReason reason)
{
    bool all = true;
    for (Form* f : openForms())
        all = f->Cier_frm(reason) && all;
    return all;
}

// The exit has run and waits for the forms that refused it.
bool leaving = false;

// The windows outside the frame go with the session too: the toolbox, the private notepad and the
// messages received are the user's, not the next one's at the login.
void closeSessionWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != FrmMDIS::instance() && !qobject_cast<StartForm*>(w) && w->windowType() != Qt::Popup
            && w->windowType() != Qt::ToolTip)
            windows << w;
    for (const QPointer<QWidget>& w : windows)
        if (w)
            w->close();
}

// The program ends when no form is left. One form is watched at a time: when it has gone, the
// forms left are looked at again, a form opened meanwhile among them.
void endWhenNoFormIsLeft(const std::function<void()>& end)
{
    const QList<Form*> left = openForms();
    if (left.isEmpty()) {
        end();
        return;
    }
    QObject::connect(
        left.first(), &QObject::destroyed, qApp, [end] { endWhenNoFormIsLeft(end); }, Qt::QueuedConnection);
}

} // namespace

void Sesi_con(FrmMDIS& frame)
{
    frame.onLock = [] { Bloq_ses(); };
}

void Trab_ses(const QString& action) { sessionEntry(par().Urgt_par.trimmed(), action); }

bool Sale_ses()
{
    auto& in = inicio();
    if (!in.loggedIn)
        return true;
    // No "Gracias por Utilizar" when the last form closes: the program goes on.
    in.loggedIn = false;
    if (!closeForms(CloseReason::Program)) {
        in.loggedIn = true;
        return false;
    }
    closeSessionWindows();
    par().Usua_par.clear();
    par().Acce_par.clear();
    Nomb_cnx();
    if (FrmMDIS* frame = FrmMDIS::instance())
        frame->Traz_est();
    // The user's key stays: the exit still writes "Egreso" for the last user of the run.
    in.Mens_par = false;
    if (FrmMDIS* frame = FrmMDIS::instance())
        frame->Mens_tmr()->stop();
    Cier_cnx(Cnx_prin);
    if (in.showLogin)
        in.showLogin();
    return true;
}

void Egre_ses(const std::function<void()>& end)
{
    // Every form is closed as by its own close box: an unsaved one asks, one whose process still
    // runs refuses and says so. A form that stayed keeps the program until it closes; closing
    // the program again only asks the forms left again.
    if (leaving) {
        closeForms(CloseReason::User);
        return;
    }
    leaving = true;
    if (!par().Urgt_par.trimmed().isEmpty() && Cnx_prin && Cnx_prin->isOpen())
        Trab_ses(QStringLiteral("Egreso"));
    inicio().loggedIn = false;
    closeForms(CloseReason::User);
    endWhenNoFormIsLeft([end] {
        leaving = false;
        end();
    });
}

} // namespace velmor
