#include "framework/FrmMDIS.h"

#include "framework/activity.h"
#include "framework/chrome.h"
#include "framework/commandbar.h"

#include "core/connection.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/formcore.h"
#include "framework/messages.h"
#include "framework/rights.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/teardown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace velmor {

namespace {
FrmMDIS* current = nullptr;

// A limit in minutes as the parameters hold it; 0 when it does not apply.
int limitOf(const QString& minutes)
{
    bool ok = false;
    const int n = minutes.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The watch's notice to the user, from the user, due at once.
void Inac_mns(const QString& subject, const QString& text, const QDateTime& now)
{
    const int user = par().Urgt_par.trimmed().toInt();
    Agre_mns(user, QDateTime(), subject,
             text + now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a las ")
                 + now.toString(QStringLiteral("HH:mm:ss")),
             QString(), 0, QStringLiteral("S"), 1, QDateTime(), user, QString(), 0);
}

bool connected() { return Cnx_prin && Cnx_prin->isOpen(); }
} // namespace

int Inac_min(const QDateTime& last, const QDateTime& now)
{
    auto minute = [](const QDateTime& t) {
        QDateTime m = t;
        m.setTime(QTime(t.time().hour(), t.time().minute()));
        return m;
    };
    return int(minute(last).secsTo(minute(now)) / 60);
}

FrmMDIS::FrmMDIS(QWidget* parent)
    : QMainWindow(parent), area_(new QMdiArea(this)), mens_(new QTimer(this)), segu_(new QTimer(this)),
      gene_(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmMDIS"));
    setWindowTitle(QStringLiteral("Velmor"));
    area_->setObjectName(QStringLiteral("Area_mdi"));
    setCentralWidget(area_);
    resize(1024, 720);
    Acti_con(); // long steps of non-UI code report to the activity window

    mens_->setObjectName(QStringLiteral("Mens_tmr"));
    mens_->setInterval(5000);
    segu_->setObjectName(QStringLiteral("Segu_tmr"));
    segu_->setInterval(10000);
    gene_->setObjectName(QStringLiteral("Gene_tmr"));
    gene_->setInterval(1000);
    connect(mens_, &QTimer::timeout, this, &FrmMDIS::Mens_poll);
    connect(segu_, &QTimer::timeout, this, &FrmMDIS::Segu_watch);
    segu_->start();
    // The pointer counts as activity like the keys, in every window of the program.
    qApp->installEventFilter(this);
    connect(area_, &QMdiArea::subWindowActivated, this, &FrmMDIS::subWindowActivated);

    traz_ = new QLabel(this);
    traz_->setObjectName(QStringLiteral("Traz_lbl"));
    statusBar()->addPermanentWidget(traz_);
    Traz_est();

    current = this;
    // A modal box pauses both timers; afterwards the poll is given back its state and the
    // inactivity watch runs again.
    modalHooks().before = [this] {
        if (modalDepth_++ == 0)
            mensBeforeModal_ = mens_->isActive();
        mens_->stop();
        // The lock window keeps the watch running: the close limit still applies to it.
        if (!lockOpen_)
            segu_->stop();
    };
    modalHooks().after = [this] {
        if (modalDepth_ > 0 && --modalDepth_ > 0)
            return;
        if (mensBeforeModal_)
            mens_->start();
        segu_->start();
    };
    frameHooks().stopTimers = [this] { stopTimers(); };
    frameHooks().startTimers = [this] { startTimers(); };
    frameHooks().askSecret = [](const QString& prompt, bool* ok) { return seams().passwordBox(prompt, QString(), ok); };
}

FrmMDIS::~FrmMDIS()
{
    // Closing the frame deactivates the form that was active in the area.
    quietChildren(this);
    qApp->removeEventFilter(this);
    if (current == this) {
        current = nullptr;
        modalHooks() = ModalHooks();
        frameHooks().stopTimers = nullptr;
        frameHooks().startTimers = nullptr;
        frameHooks().askSecret = nullptr;
    }
}

FrmMDIS* FrmMDIS::instance() { return current; }

QMdiSubWindow* FrmMDIS::place(FormCore* form)
{
    QMdiSubWindow* sub = area_->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(form->sizeHint().expandedTo(form->size()) + QSize(8, 30));
    return sub;
}

QList<Form*> FrmMDIS::forms() const
{
    QList<Form*> list;
    for (QMdiSubWindow* s : area_->subWindowList())
        if (auto* f = qobject_cast<FormCore*>(s->widget()))
            list << f->dataForm();
    return list;
}

void FrmMDIS::stopTimers()
{
    mens_->stop();
    segu_->stop();
}

void FrmMDIS::startTimers()
{
    if (inicio().Mens_par)
        mens_->start();
    else
        mens_->stop();
    segu_->start();
}

bool FrmMDIS::eventFilter(QObject* watched, QEvent* e)
{
    // Under the lock window only the password counts: a bumped mouse must not keep a locked
    // session from its close.
    switch (lockOpen_ ? QEvent::None : e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        inicio().Acti_par = seams().now();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}

void FrmMDIS::closeEvent(QCloseEvent* e)
{
    if (!onClose) {
        QMainWindow::closeEvent(e);
        return;
    }
    e->ignore();
    onClose();
}

void FrmMDIS::Mens_arm(const QString& connectionKind)
{
    const int kind = std::clamp(connectionKind.trimmed().toInt(), 0, 1);
    mens_->setInterval(10000 + 50000 * kind);
    if (inicio().Mens_par)
        mens_->start();
    else
        mens_->stop();
}

void FrmMDIS::Mens_poll()
{
    if (par().Urgt_par.trimmed().isEmpty() || !connected())
        return;
    for (;;) {
        QStringList args{Lite_rgt(par().Urgt_par)};
        const int key = Ejec_ret(QStringLiteral("HayMensajes"), args).toInt();
        if (onPollBlink)
            onPollBlink();
        if (gene_->isActive() && onToolboxClock) {
            const Recordset r = Abre_rst(QStringLiteral("select localtimestamp"));
            onToolboxClock(r.eof() ? QString() : r.field(0).toDateTime().toString(QStringLiteral("HH:mm")));
        }
        if (key == 0)
            return;
        if (onNewMessage)
            onNewMessage(key);
    }
}

void FrmMDIS::Segu_watch()
{
    auto& in = inicio();
    if (par().Urgt_par.trimmed().isEmpty() || !in.Acti_par.isValid() || !connected())
        return;
    // A save holds the transaction (and perhaps the environment's save lock): the notice would
    // join it, and a lock window would keep every workstation waiting.
    if (Tran_act())
        return;
    const QDateTime now = seams().now();
    const int idle = Inac_min(in.Acti_par, now);
    // Past both limits (a workstation that slept) the close wins: it is checked first.
    const int close = limitOf(in.Inac_par_cier);
    if (close > 0 && idle >= close) {
        Inac_mns(QStringLiteral("CIERRE DE SESIÓN"),
                 QStringLiteral("Su sesión se ha cerrado por falta de actividad el día "), now);
        ui().endProgram();
    }
    const int lock = limitOf(in.Inac_par_bloq);
    if (lock > 0 && idle >= lock && !lockOpen_ && lockedFor_ != in.Acti_par && onLock) {
        lockedFor_ = in.Acti_par;
        Inac_mns(QStringLiteral("BLOQUEO DE SESIÓN"),
                 QStringLiteral("Su sesión se ha bloqueado por falta de actividad el día "), now);
        struct Open {
            bool& flag;
            explicit Open(bool& f) : flag(f) { flag = true; }
            ~Open() { flag = false; }
        } open(lockOpen_);
        // Ticks while the window is open test the close limit only.
        segu_->start();
        onLock();
    }
}

void FrmMDIS::takeKeyboard()
{
    raise();
    activateWindow();
    // A window manager that moved the keyboard here before Qt was told leaves Qt's active
    // window behind: no key would reach the forms' common handling.
    if (QApplication::activeWindow() != this && !QApplication::activeModalWidget())
        QApplication::setActiveWindow(this);
}

void FrmMDIS::subWindowActivated(QMdiSubWindow* w)
{
    FormCore* form = w ? qobject_cast<FormCore*>(w->widget()) : nullptr;
    if (activeForm_ && activeForm_ != form)
        activeForm_->frameActivation(false);
    activeForm_ = form;
    if (form)
        form->frameActivation(true);
}

void Most_frm(FormCore* form, const QString& menuCode, const QString& process, bool closeAfter,
              const QString& autoAction)
{
    auto& hooks = frameHooks();
    if (hooks.activity)
        hooks.activity(QStringLiteral("I"), QStringLiteral("Estructurando la Ventana a Exhibir"));
    form->setProcess(process.isEmpty() ? form->objectName() : process);
    form->setHelpTopic(menuCode);
    if (!autoAction.isEmpty())
        form->Comm_bar()->setTag(QStringLiteral("AUTO(") + autoAction + QLatin1Char(')'));
    Aspe_frm(form, form->stretch());
    applyLayout(form);
    const bool hidden = form->property("hiddenByLayout").toBool();
    if (FrmMDIS* frame = FrmMDIS::instance()) {
        QMdiSubWindow* sub = frame->place(form);
        if (!hidden) {
            sub->show();
            frame->takeKeyboard();
            frame->area()->setActiveSubWindow(sub);
            // A form at rest may have no control that takes the keyboard: the form itself takes
            // it, or it would stay where the opening started (the menu tree).
            QTimer::singleShot(0, form, [form] {
                if (QWidget* f = QApplication::focusWidget(); !f || (f != form && !form->isAncestorOf(f)))
                    form->setFocus(Qt::OtherFocusReason);
            });
        }
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        if (!hidden) {
            form->show();
            form->activateWindow();
        }
    }
    // The callers expect the activation step to have run when the form is shown; a later
    // activation by the window system finds it done.
    if (!hidden) {
        form->frameActivation(true);
        // What the activation filled may have widened the body.
        form->fitToRoom();
    }
    if (closeAfter)
        form->Cierre()->setChecked(true);
    if (hooks.activity)
        hooks.activity(QStringLiteral("F"), QString());
}

void bringForward(FormCore* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->showNormal();
        if (FrmMDIS* frame = FrmMDIS::instance())
            frame->area()->setActiveSubWindow(sub);
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
}

namespace {
QMdiSubWindow* subWindowOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
}
} // namespace

void showOverField(QWidget* window, QWidget* field)
{
    QMdiSubWindow* sub = subWindowOf(window);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    QMdiSubWindow* owner = subWindowOf(field);
    if (!area || !owner || owner == sub)
        return;
    QWidget* room = area->viewport();
    const QSize size = sub->size().boundedTo(room->size());
    sub->resize(size);
    const QRect at(field->mapTo(room, QPoint()), field->size());
    int y = at.bottom() + 1;
    if (y + size.height() > room->height())
        y = at.top() - size.height();
    sub->move(qBound(0, at.left(), qMax(0, room->width() - size.width())),
              qBound(0, y, qMax(0, room->height() - size.height())));
    // An owned window: going back to its form does not hide it.
    // The area raises the window it activates after telling so: the owned one goes back over it
    // once that is done.
    QObject::connect(
        area, &QMdiArea::subWindowActivated, sub,
        [sub, owner](QMdiSubWindow* active) {
            if (active == owner)
                sub->raise();
        },
        Qt::QueuedConnection);
    sub->show();
    sub->raise();
    if (FrmMDIS* frame = FrmMDIS::instance())
        frame->takeKeyboard();
    area->setActiveSubWindow(sub);
}

void FrmMDIS::Traz_est()
{
    // The statements go to a file in clear while the trace is on: the user sees where.
    traz_->setText(QStringLiteral("Traza SQL Activa: ") + QDir::toNativeSeparators(traceFilePath()));
    traz_->setVisible(traceOn());
}

void showNotice(const QString& text, QWidget* origin)
{
    constexpr int NoticeMs = 8000;
    QStatusBar* bar = nullptr;
    if (origin) {
        QWidget* window = origin->window();
        if (auto* main = qobject_cast<QMainWindow*>(window))
            bar = main->statusBar();
        else
            bar = window->findChild<QStatusBar*>();
    }
    if (!bar && current)
        bar = current->statusBar();
    if (!bar)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<QMainWindow*>(w)) {
                bar = main->statusBar();
                break;
            }
    if (bar)
        bar->showMessage(text, NoticeMs);
}

} // namespace velmor
