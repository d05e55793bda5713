/*
 * Runs the small window that stays on top with a clock, the user's photo and a bar of tools. The
 * pointer current tracks the loaded one: Most_her() reuses or creates it, and closing clears it.
 * installToolbox() sets the frame's callbacks, which hand over the form to act on, its process and
 * the clock text. Buttons and digit keys both end in Herr_nvo(), which runs the tool, brings the
 * photo back and may close the window. The frame's timer is started by the constructor and stopped
 * on close.
 */
#include "messaging/FrmZERN.h"

#include "admin/FrmBLOQ.h"
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/pictures.h"
#include "framework/rights.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "messaging/FrmANOT.h"
#include "platform/office/office.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Does not own the window. It is cleared on close, before the deferred deletion, so a new toolbox
// can be created while the old one still waits to be destroyed.
FrmZERN* current = nullptr;

// The word is the button's tag and the value Herr_nvo() compares, so the two must match exactly.
// The tip is only shown; it holds accented letters and is therefore decoded as UTF-8.
struct Tool {
    const char* word;
    const char* tip;
};
// In button order: the digit key presses the button of its number.
const Tool Tools[] = {
    {"Mensajeria", "Mensajería Corporativa"}, {"Anotador", "Anotador Privado"},
    {"Calculadora", "Calculadora"},           {"Excel", "Excel"},
    {"Detener", "Bloqueo de Sesión"},         {"Configuracion", "Configuración de la Prestación"},
};
const QString Configuracion = QStringLiteral("Configuracion");
// The compose form belongs to the messaging desk; without it the tool is not offered.
const QString ComposeForm = QStringLiteral("FrmMENS");

// The workstation's calculator: the first of the usual desktop calculators it has.
QString calculator()
{
    // The order is the preference: the first name found in the executable path wins. An empty
    // result makes the tool do nothing.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"})
        if (const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name)); !path.isEmpty())
            return path;
    return {};
}

// Returns nullptr when there is no frame, so both callers test it before starting or stopping the
// timer.
QTimer* runningFlag()
{
    FrmMDIS* frame = FrmMDIS::instance();
    return frame ? frame->Gene_tmr() : nullptr;
}

QString serverTime()
{
    // If the query fails or gives no row the text is empty, and the label stays blank until the
    // first setClock().
    const Recordset r = Abre_rst(QStringLiteral("select localtimestamp"));
    return r.isOpen() && !r.eof() ? r.field(0).toDateTime().toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

FrmZERN::FrmZERN() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmZERN"));
    setWindowTitle(QStringLiteral("ZERN"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It is hovered while the user works in a form: a window that is not active shows no tooltip.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    topic_ = QStringLiteral("02");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    hora_ = Ctrl_new<QLabel>(this, QStringLiteral("Hora_trb"));
    hora_->setAlignment(Qt::AlignCenter);
    QFont big = hora_->font();
    big.setPointSize(14);
    big.setBold(true);
    hora_->setFont(big);
    hora_->setMinimumHeight(twipsToPx(435));
    QPalette black = hora_->palette();
    black.setColor(QPalette::WindowText, colorFromSystem(0));
    hora_->setPalette(black);

    // The bar lies over the photo: one of the two is seen.
    auto* place = new QWidget(this);
    auto* stack = new QStackedLayout(place);
    foto_ = Ctrl_new<QLabel>(place, QStringLiteral("Foto_trb"));
    foto_->setScaledContents(true);
    foto_->setFixedSize(twipsToPx(870), twipsToPx(1170));
    foto_->installEventFilter(this);
    caja_ = Ctrl_new<QToolBar>(place, QStringLiteral("Caja_bar"));
    caja_->setOrientation(Qt::Vertical);
    caja_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout->addWidget(place, 0, Qt::AlignHCenter);

    proc_ = Hide_box(this, QStringLiteral("Proc_trb"));

    QStringList words;
    for (const Tool& t : Tools)
        words << QString::fromLatin1(t.word);
    Arma_ico(caja_, words);
    const QList<QAction*> buttons = caja_->actions();
    // Button i is paired with Tools[i] by position, so the bar must hold one action per word in
    // the same order.
    for (int i = 0; i < buttons.size(); ++i) {
        QAction* a = buttons[i];
        a->setToolTip(QString::fromUtf8(Tools[i].tip));
        a->setIcon(actionIcon(a->data().toString()));
        // Only the visible text is cleared. The word stays in data(), where Herr_nvo() and
        // Proc_her() look for it.
        a->setText(QString());
        // Registration is checked only here, so the compose form must be registered before the
        // toolbox is created.
        a->setEnabled(a->data().toString() != QLatin1String("Mensajeria") || isFormRegistered(ComposeForm));
        connect(a, &QAction::triggered, this, [this, a] { Herr_nvo(a->data().toString()); });
    }

    hora_->setText(serverTime());
    Imag_crg(foto_, Abre_rst(QStringLiteral("select [USUARIOS_DETA].foto_usd as imag_img from [USUARIOS_DETA] "
                                            "where [USUARIOS_DETA].usua_rgt=")
                             + Lite_rgt(par().Urgt_par))
                        .field(0)
                        .toByteArray());
    // The photo has to be loaded before this choice. Without one the buttons are in front from the
    // start.
    stack->setCurrentWidget(hasPhoto() ? static_cast<QWidget*>(foto_) : caja_);
    if (QTimer* flag = runningFlag())
        flag->start();
    // The size is fixed after the contents are in place, because placeCorner() computes the
    // position from it.
    setFixedSize(sizeHint());
    placeCorner();
    current = this;
}

FrmZERN::~FrmZERN()
{
    // When a new toolbox was created after this one closed, current already points to the new one
    // and must not be cleared.
    if (current == this)
        current = nullptr;
}

FrmZERN* FrmZERN::instance() { return current; }

FrmZERN* FrmZERN::Most_her()
{
    FrmZERN* t = current ? current : new FrmZERN;
    t->show();
    t->raise();
    return t;
}

void FrmZERN::Orig_her(QWidget* form) { origin_ = form; }

void FrmZERN::Proc_her(const QString& process)
{
    proc_->setText(process);
    // The tool's tip names the process: "XGBA" gives "Configuración (XGBA)".
    for (QAction* a : caja_->actions())
        if (a->data().toString() == Configuracion)
            a->setToolTip(QStringLiteral("Configuración (") + process + QLatin1Char(')'));
}

void FrmZERN::placeCorner()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // The window's outer size, frame included once the window manager has framed it; the
    // position of a window is that of its frame.
    const QRect r = s->availableGeometry();
    const QSize outer = frameGeometry().size();
    // On an available area of 1920 by 1040 at 0,0 a window of 100 by 300 goes to 1820,740. The
    // max() keeps the top-left corner on the screen when the window is larger than the area.
    move(std::max(r.x(), r.x() + r.width() - outer.width()), std::max(r.y(), r.y() + r.height() - outer.height()));
}

bool FrmZERN::event(QEvent* e)
{
    // Before it is shown the window has no frame yet: once the window manager has framed it,
    // the corner is taken again with the frame's real size.
    const bool framing = e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show;
    // The base class handles the event first, so the geometry tested below is current.
    const bool result = QWidget::event(e);
    if (framing && !framed_ && isVisible() && frameGeometry().size() != size()) {
        // Set before moving, because the move raises a Move event that comes back here. It also
        // limits the correction to once, so a toolbox the user drags away later stays there.
        framed_ = true;
        placeCorner();
    }
    return result;
}

bool FrmZERN::hasPhoto() const { return !foto_->pixmap().isNull(); }

void FrmZERN::showButtons()
{
    // The stack is the layout of the bar's parent widget, so it is reached from there and not kept
    // in a member.
    if (auto* stack = qobject_cast<QStackedLayout*>(caja_->parentWidget()->layout()))
        stack->setCurrentWidget(caja_);
}

void FrmZERN::setClock(const QString& hhmm)
{
    hora_->setText(hhmm);
    // The clock blinks between black and blue from tick to tick.
    QPalette p = hora_->palette();
    // The label's own colour is the only state of the blink: 0 turns to 16711680, and any other
    // value goes back to 0.
    const int now = systemFromColor(p.color(QPalette::WindowText)) == 0 ? 16711680 : 0;
    p.setColor(QPalette::WindowText, colorFromSystem(now));
    hora_->setPalette(p);
}

void FrmZERN::Herr_nvo(const QString& word)
{
    // The toolbox may be closed and deleted while a tool runs, so its members are touched
    // afterwards only if this pointer still holds.
    QPointer<FrmZERN> self(this);
    if (word == QLatin1String("Mensajeria")) {
        if (Form* compose = newForm(ComposeForm))
            Most_frm(compose, QStringLiteral("XGBA"), QString(), true, Act::Nuevo);
    } else if (word == QLatin1String("Anotador")) {
        FrmANOT::Most_ano();
    } else if (word == QLatin1String("Calculadora")) {
        if (const QString program = calculator(); !program.isEmpty())
            seams().startProgram(program, {});
    } else if (word == QLatin1String("Excel")) {
        // The office program is started with the switch that opens a spreadsheet.
        if (const QString program = Office::programPath(); !program.isEmpty())
            seams().startProgram(program, {QStringLiteral("--calc")});
    } else if (word == Act::Detener) {
        Bloq_ses(true);
    } else if (word == Configuracion) {
        // origin_ turns null when its form is destroyed, and the cast gives null for a widget that
        // is no Form, so administerBar() can receive nullptr.
        administerBar(qobject_cast<Form*>(origin_.data()));
    }
    if (!self)
        return;
    // After a tool the photo covers the buttons again.
    if (auto* stack = qobject_cast<QStackedLayout*>(caja_->parentWidget()->layout()))
        stack->setCurrentWidget(hasPhoto() ? static_cast<QWidget*>(foto_) : caja_);
    // Without this start parameter the toolbox lasts for one tool only, and closing it also stops
    // the frame's timer.
    if (!inicio().Herr_par)
        close();
}

void FrmZERN::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_1 && k <= Qt::Key_6 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Key 3 gives index 2, the calculator. The key is used up even when its button is
        // disabled, and with Ctrl or Alt it goes to the common keys instead.
        QAction* a = caja_->actions().value(k - Qt::Key_1);
        if (a && a->isEnabled())
            a->trigger();
        return;
    }
    if (Tecl_frm(e, plainWindowKeys(this, topic_)))
        return;
    QWidget::keyPressEvent(e);
}

void FrmZERN::closeEvent(QCloseEvent* e)
{
    // The base class decides first: if the close is refused, the timer keeps running and the
    // toolbox stays the current one.
    QWidget::closeEvent(e);
    if (!e->isAccepted())
        return;
    if (QTimer* flag = runningFlag())
        flag->stop();
    if (current == this)
        current = nullptr;
}

bool FrmZERN::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == foto_ && e->type() == QEvent::MouseButtonPress)
        showButtons();
    return QWidget::eventFilter(watched, e);
}

void installToolbox(FrmMDIS* frame)
{
    // The request loads the toolbox if needed and brings the buttons to the front, since the photo
    // may be covering them.
    frame->onToolbox = [](Form* form) {
        FrmZERN* t = FrmZERN::Most_her();
        // F7 in a window that is no data form (the toolbox itself) keeps the origin.
        if (form)
            t->Orig_her(form);
        t->showButtons();
    };
    // Activating a form never loads the toolbox. With no form the last origin stays, so the tools
    // still act on the form used before.
    frame->onToolboxTarget = [](Form* form) {
        FrmZERN* t = FrmZERN::instance();
        if (!t || form == nullptr)
            return;
        t->Orig_her(form);
        t->Proc_her(form->process());
    };
    frame->onToolboxClock = [](const QString& hhmm) {
        if (FrmZERN* t = FrmZERN::instance())
            t->setClock(hhmm);
    };
}

} // namespace velmor
