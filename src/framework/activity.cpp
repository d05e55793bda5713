#include "framework/activity.h"

#include "core/ui.h"
#include "framework/progress.h"
#include "framework/startparams.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

namespace velmor {

namespace {

QPointer<FrmACTI> window;
// The window once made, kept hidden between processes: a save shows it twice, and making a
// window each time cost more than the save's own steps.
QPointer<FrmACTI> made;
int holds = 0;
// A process ended while a hold lived: the window unloads when the last hold goes.
bool endHeld = false;
// Installed whenever this unit is part of the program, so that no caller has to remember it.
[[maybe_unused]] const bool connected = [] {
    Acti_con();
    return true;
}();

// Where a control works: its form's window inside the frame, or its own window.
QWidget* placeOf(QWidget* w)
{
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w))
        w = w->parentWidget();
    return w;
}

} // namespace

FrmACTI::FrmACTI(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("FrmACTI"));
    setWindowTitle(QStringLiteral("ACTIVIDADES DESARROLLADAS"));
    setWindowIcon(QApplication::windowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating); // the form at work keeps the keyboard
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("Acti_trb"));
    log_->setReadOnly(true);
    log_->setFocusPolicy(Qt::NoFocus);
    // Its lines are plain Spanish text: drawn without shaping, each line costs a fraction.
    QFont plain = log_->font();
    plain.setStyleStrategy(QFont::PreferNoShaping);
    log_->setFont(plain);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(log_);
    resize(420, 220);
}

FrmACTI::~FrmACTI() { giveBack(); }

void FrmACTI::open()
{
    if (!isVisible()) {
        returnTo_ = QApplication::activeWindow();
        focusTo_ = QApplication::focusWidget();
    }
    show();
}

void FrmACTI::unload()
{
    hide();
    log_->clear();
    giveBack();
}

void FrmACTI::giveBack()
{
    // A window the process opened took the keyboard for its own work (a record opened to be seen
    // is read as the keyboard leaves its code): it keeps it.
    if (QWidget* now = QApplication::focusWidget(); now && focusTo_ && placeOf(now) != placeOf(focusTo_))
        return;
    // A window minimised meanwhile (the start form after the login) has handed its work on.
    if (returnTo_ && returnTo_->isVisible() && !returnTo_->isMinimized() && QApplication::activeWindow() != returnTo_) {
        QApplication::setActiveWindow(returnTo_);
        returnTo_->activateWindow();
    }
    if (focusTo_ && focusTo_->isVisible() && QApplication::focusWidget() != focusTo_)
        focusTo_->setFocus(Qt::ActiveWindowFocusReason);
}

bool FrmACTI::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    // A window system that activates it anyway: the window at work gets the keyboard back.
    if (e->type() == QEvent::WindowActivate)
        giveBack();
    return handled;
}

QString Acti_txt(const QString& line)
{
    if (line == QLatin1String("RID") || line == QLatin1String("RIS"))
        return QStringLiteral("Requiriendo Información al Servidor de Datos");
    if (line == QLatin1String("IIH"))
        return QStringLiteral("Incorporando Información a la Hoja de Trabajo");
    if (line == QLatin1String("TIE"))
        return QStringLiteral("Transfiriendo Información a Excel");
    if (line == QLatin1String("DV"))
        return QStringLiteral("Diagramando Nueva Ventana de Trabajo");
    if (line == QLatin1String("BC"))
        return QStringLiteral("Configurando Barra de Comandos");
    if (line == QLatin1String("ICA"))
        return QStringLiteral("Incorporando Información de Controles Activos");
    return line;
}

void Acti_vnt(const QString& mode, const QString& line)
{
    if (!inicio().Verb_par)
        return;
    if (mode == QLatin1String("I")) {
        if (!window) {
            if (!made)
                made = new FrmACTI;
            window = made;
        }
        window->open();
        Relo_cur(true);
    } else if ((mode == QLatin1String("F") || mode == QLatin1String("FRID")) && holds > 0) {
        endHeld = true;
    } else if (mode == QLatin1String("F") || mode == QLatin1String("FRID")) {
        // Unloading clears the log: the next process starts a fresh one. The window is let go
        // of before it unloads: handing the keyboard back runs events, and a step closing the
        // window again meanwhile finds it closed already.
        FrmACTI* closing = window.data();
        window.clear();
        if (closing)
            closing->unload();
        Relo_cur(false);
    }
    if (line.isEmpty() || !window)
        return;
    QPlainTextEdit* log = window->Acti_trb();
    // The new line goes on top of the lines there: laying out the whole log again for each line
    // cost more than the steps it reports.
    // In an edit block the cursor does not lay the line out again to keep its column.
    QTextCursor top(log->document()); // at the start already
    top.beginEditBlock();
    top.insertText(log->document()->isEmpty() ? Acti_txt(line) : Acti_txt(line) + QLatin1Char('\n'));
    top.endEditBlock();
    // A window on the screen already paints its text alone; the first time it needs the window
    // system's events to appear. Running every pending event also painted the form at work,
    // once per line.
    const QWindow* handle = window->windowHandle();
    if (handle && handle->isExposed())
        log->viewport()->repaint();
    else
        QCoreApplication::processEvents();
}

FrmACTI* Acti_frm() { return window.data(); }

ActivityHold::ActivityHold() { ++holds; }

ActivityHold::~ActivityHold()
{
    if (--holds > 0 || !endHeld)
        return;
    endHeld = false;
    Acti_vnt(QStringLiteral("F"), QString());
}

void Acti_con()
{
    frameHooks().activity = [](const QString& mode, const QString& line) { Acti_vnt(mode, line); };
}

} // namespace velmor
