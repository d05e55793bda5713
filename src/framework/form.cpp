#include "framework/form.h"

#include "core/connection.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/required.h"
#include "framework/rights.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "framework/teardown.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "framework/widgetkind.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace velmor {

namespace {

const QString Marker = QStringLiteral("  [");

PlusKeyHandler& plusKey()
{
    static PlusKeyHandler handler;
    return handler;
}

QString programName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

void bringIntoView(QScrollArea* area, QWidget* w, const QWidget* before);

// How the last widget to take the focus got it: a click gives it where the pointer already is.
// It also holds back the scroll of a focus taken while a mouse button is down, until the button
// is let go.
class FocusReasons : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && watched->isWidgetType()) {
            widget_ = static_cast<QWidget*>(watched);
            reason_ = static_cast<QFocusEvent*>(e)->reason();
        } else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            doubleClick_ = e->type() == QEvent::MouseButtonDblClick;
        } else if (e->type() == QEvent::MouseButtonRelease && held_.widget
                   && QGuiApplication::mouseButtons() == Qt::NoButton) {
            // After the release has reached the button: the click is made where it was pressed.
            QTimer::singleShot(0, this, [held = std::exchange(held_, {})] {
                if (held.area && held.widget && QApplication::focusWidget() == held.widget)
                    bringIntoView(held.area, held.widget, held.before);
            });
        }
        return false;
    }
    bool byClick(const QWidget* w) const { return widget_ == w && reason_ == Qt::MouseFocusReason; }
    // A single press is down: what it opens (a double click's panel) is not waited for.
    bool pressing() const { return QGuiApplication::mouseButtons() != Qt::NoButton && !doubleClick_; }
    void bringAfterRelease(QScrollArea* area, QWidget* w, QWidget* before) { held_ = {area, w, before}; }

private:
    struct Held {
        QPointer<QScrollArea> area;
        QPointer<QWidget> widget;
        QPointer<QWidget> before;
    };
    QPointer<QWidget> widget_;
    Qt::FocusReason reason_ = Qt::OtherFocusReason;
    bool doubleClick_ = false;
    Held held_;
};

FocusReasons& focusReasons()
{
    static FocusReasons* watch = [] {
        auto* w = new FocusReasons(qApp);
        qApp->installEventFilter(w);
        return w;
    }();
    return *watch;
}

// A field that takes the focus is shown with the frames around it that fit in the view, the
// outer ones first: a panel opened for an action comes into view whole, its buttons with it. A
// frame the focus was already in stays where the user has it: Tab inside a panel scrolled part
// way would bring the body back at each field, moving the panel's buttons under the pointer.
void bringIntoView(QScrollArea* area, QWidget* w, const QWidget* before)
{
    // A panel just shown has its place, and the body its height, only once they are laid out: a
    // layout's request reaches the one around it as a new event, a level each round.
    for (int level = 0; level < 12; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize view = area->viewport()->size();
    QList<QWidget*> frames;
    for (QWidget* p = w->parentWidget(); p && p != area->widget(); p = p->parentWidget())
        if (qobject_cast<QGroupBox*>(p) && p->height() <= view.height() && p->width() <= view.width()
            && !(before && p->isAncestorOf(before)))
            frames.prepend(p);
    for (QWidget* f : frames)
        area->ensureWidgetVisible(f, 0, 0);
    // A field already wholly in view stays where it is: the body moving at each Tab would move the
    // buttons of a panel under the pointer.
    const QRect seen(w->mapTo(area->viewport(), QPoint()), w->size());
    if (!area->viewport()->rect().contains(seen))
        area->ensureWidgetVisible(w);
}

QString cutMarker(const QString& caption)
{
    const int at = caption.indexOf(Marker);
    return at < 0 ? caption : caption.left(at);
}

// A line edit that belongs to a combo or a spin box is part of that control.
bool isInner(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    if (!p)
        return false;
    const WidgetKind k = widgetKind(p);
    return k == WidgetKind::Combo || k == WidgetKind::DateEdit || k == WidgetKind::SpinBox;
}

QString comboCode(const QComboBox* c, int i)
{
    const QVariant data = c->itemData(i);
    if (data.isValid())
        return data.toString();
    const QString text = c->itemText(i);
    const int at = text.indexOf(QLatin1String(">>"));
    return at < 0 ? QString() : text.mid(at + 2);
}

bool isPanelKind(WidgetKind k)
{
    return k == WidgetKind::Frame || k == WidgetKind::TabWidget || k == WidgetKind::TabBar;
}

bool isPanelKind(const QWidget* w) { return isPanelKind(widgetKind(w)); }

// The name of an item-entry panel: "..._act", or a member of such an array ("Dato_act(2)"). A
// frame whose name only goes on with those letters ("Traz_frm_acti") is none.
bool isEntryPanelName(const QString& name)
{
    // Every pass over the controls asks it of each frame: read without a pattern, and a name
    // that ends in neither the letter nor the index is none.
    qsizetype end = name.size();
    if (end < 4)
        return false;
    if (const QChar last = name.at(end - 1); last != u')' && last != u't' && last != u'T')
        return false;
    if (name.endsWith(QLatin1Char(')'))) {
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        if (open < 0 || open + 2 >= end)
            return false;
        for (qsizetype i = open + 1; i < end - 1; ++i)
            if (name.at(i) < QLatin1Char('0') || name.at(i) > QLatin1Char('9'))
                return false;
        end = open;
    }
    return end >= 4 && QStringView(name).mid(end - 4, 4).compare(QLatin1String("_act"), Qt::CaseInsensitive) == 0;
}

// An item-entry panel: a frame of such a name.
bool isEntryPanel(const QWidget* w) { return isPanelKind(w) && isEntryPanelName(w->objectName()); }

// The body's room: it asks for the whole body, as the body did before it could scroll, so a
// form is only made smaller (and scrolls) where the frame has no more room.
class BodyArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }
};

// A date is typed from its day whatever brought the focus (a click leaves the cursor where it
// fell, and the digits went to the year or nowhere). The digits typed are kept as they stand until
// the box is left: the date edit's own parsing would cut a day the month does not have while the
// month is typed, or read a month of 13 as 1. Left, the date is read whole; one that does not
// exist is refused and stays as typed, marked, so that no confirmation takes the old date for it.
class DateBox final : public QDateEdit {
public:
    DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
    {
        connect(this, &QDateEdit::dateChanged, this, [this] {
            if (!committing_)
                forget();
        });
    }

protected:
    QValidator::State validate(QString& input, int& pos) const override
    {
        if (keep_)
            return QValidator::Intermediate;
        return QDateEdit::validate(input, pos);
    }
    void fixup(QString& input) const override
    {
        if (!keep_)
            QDateEdit::fixup(input);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QDateEdit::focusInEvent(e);
        if (e->reason() == Qt::PopupFocusReason)
            return;
        // Back in a box whose date was refused: what was typed is shown again, to be corrected.
        if (typing_ || !refusalOf(this).isEmpty()) {
            showText(parts_.join(QLatin1Char('/')));
            if (!typing_)
                section(0);
            typing_ = true;
            return;
        }
        setSelectedSection(DaySection);
        // A click places its cursor after the focus came.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && !typing_)
                setSelectedSection(DaySection);
        });
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        if (!typing_) {
            QDateEdit::focusOutEvent(e);
            return;
        }
        // A message box or a menu taking the keyboard for a while is no leaving.
        if (!leftByUser(e)) {
            quietly([&] { QDateEdit::focusOutEvent(e); });
            showText(parts_.join(QLatin1Char('/')));
            return;
        }
        if (finish()) {
            QDateEdit::focusOutEvent(e);
            return;
        }
        quietly([&] { QDateEdit::focusOutEvent(e); });
        showText(parts_.join(QLatin1Char('/')));
        Mens_box(QStringLiteral("Fecha Incorrecta !!"), MB::Exclamation);
    }
    void showEvent(QShowEvent* e) override
    {
        QDateEdit::showEvent(e);
        if (typing_ || !refusalOf(this).isEmpty())
            showText(parts_.join(QLatin1Char('/')));
    }
    // Tab leaves a box being typed into: it does not walk the parts of a date not yet read.
    bool focusNextPrevChild(bool next) override
    {
        if (typing_)
            return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call): past the parts walk
        return QDateEdit::focusNextPrevChild(next);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (isReadOnly() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QDateEdit::keyPressEvent(e);
            return;
        }
        const QString t = e->text();
        const bool digit = t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 128;
        const bool separator = t == QLatin1String("/") || t == QLatin1String("-") || t == QLatin1String(".");
        if (digit || separator || (typing_ && e->key() == Qt::Key_Backspace)) {
            e->accept();
            if (!typing_) {
                // A separator typed just as the box moved on to the next part by itself is not a
                // second move; one typed inside a part moves on as the date edit does.
                if (separator) {
                    if (lineEdit()->selectedText() != sectionText(currentSection()))
                        QDateEdit::keyPressEvent(e);
                    return;
                }
                begin();
            }
            if (digit)
                typeDigit(t.at(0));
            else if (separator) {
                if (typed_ > 0 && current_ < 2)
                    section(current_ + 1);
            } else {
                backspace();
            }
            return;
        }
        if (typing_) {
            if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
                e->accept();
                section(qBound(0, current_ + (e->key() == Qt::Key_Left ? -1 : 1), 2));
                return;
            }
            if (e->key() == Qt::Key_Enter || e->key() == Qt::Key_Return) {
                if (!finish()) {
                    e->accept();
                    showText(parts_.join(QLatin1Char('/')));
                    Mens_box(QStringLiteral("Fecha Incorrecta !!"), MB::Exclamation);
                    typing_ = true;
                    return;
                }
            } else if (e->key() == Qt::Key_Escape) {
                forget();
                quietly([this] { setDate(date()); });
            } else if (!finish()) {
                // The step keys step from a date, and what is typed is none yet.
                e->accept();
                typing_ = true;
                showText(parts_.join(QLatin1Char('/')));
                return;
            }
        }
        QDateEdit::keyPressEvent(e);
    }

private:
    static constexpr int widths[3] = {2, 2, 4};

    void begin()
    {
        parts_ = lineEdit()->text().split(QLatin1Char('/'));
        if (parts_.size() != 3)
            parts_ = textFromDateTime(dateTime()).split(QLatin1Char('/'));
        typing_ = true;
        const Section s = currentSection();
        current_ = s == MonthSection ? 1 : s == YearSection ? 2 : 0;
        typed_ = 0;
    }
    void typeDigit(QChar c)
    {
        QString& part = parts_[current_];
        if (typed_ == 0)
            part.clear();
        if (part.size() >= widths[current_])
            return;
        part += c;
        ++typed_;
        if (part.size() == widths[current_] && current_ < 2) {
            section(current_ + 1);
            return;
        }
        showText(parts_.join(QLatin1Char('/')), current_, typed_);
        // Typed to its last figure, a date that exists is the box's date at once, as it was before
        // the box was left; one that does not is refused when it is left.
        if (current_ == 2 && part.size() == widths[2] && isDate()) {
            finish();
            // Still on its last part: Tab leaves the box.
            setCurrentSection(YearSection);
        }
    }
    bool isDate() const
    {
        const std::optional<QDate> d = typedDay(parts_.join(QLatin1Char('/')));
        return d && *d >= minimumDate() && *d <= maximumDate();
    }
    void backspace()
    {
        if (typed_ == 0 && current_ > 0) {
            --current_;
            typed_ = int(parts_[current_].size());
        }
        if (typed_ > 0) {
            parts_[current_].chop(1);
            --typed_;
        }
        showText(parts_.join(QLatin1Char('/')), current_, typed_);
    }
    // Moves to a part: its text selected, the next digit replaces it.
    void section(int index)
    {
        current_ = index;
        typed_ = 0;
        showText(parts_.join(QLatin1Char('/')), current_, -1);
    }
    // The text in the box as it stands, without the date edit reading it; the part given is
    // selected (`typed` -1) or has the cursor after its typed digits.
    void showText(const QString& text, int part = -1, int typed = -1)
    {
        const QSignalBlocker blocker(lineEdit());
        keep_ = true;
        lineEdit()->setText(text);
        keep_ = false;
        if (part < 0)
            return;
        int start = 0;
        for (int i = 0; i < part; ++i)
            start += int(parts_[i].size()) + 1;
        if (typed < 0)
            lineEdit()->setSelection(start, int(parts_[part].size()));
        else
            lineEdit()->setCursorPosition(start + typed);
    }
    // The date typed read whole and taken, or the box marked refused; typing ends either way.
    bool finish()
    {
        typing_ = false;
        const std::optional<QDate> d = typedDay(parts_.join(QLatin1Char('/')));
        if (!d || *d < minimumDate() || *d > maximumDate()) {
            Refu_box(this, QStringLiteral("Fecha Incorrecta !!"));
            return false;
        }
        const bool refused = !refusalOf(this).isEmpty();
        committing_ = true;
        setDate(*d);
        committing_ = false;
        forget();
        if (refused)
            Colr_fnd(this, normalColor());
        return true;
    }
    void forget()
    {
        typing_ = false;
        if (!refusalOf(this).isEmpty())
            Colr_fnd(this, normalColor());
    }
    template <class F>
    void quietly(F&& run)
    {
        const QSignalBlocker blocker(this);
        run();
    }

    QStringList parts_;
    int current_ = 0, typed_ = 0;
    bool typing_ = false, committing_ = false;
    mutable bool keep_ = false;
};

} // namespace

void setPlusKey(PlusKeyHandler handler) { plusKey() = std::move(handler); }

// ---------------------------------------------------------------------------------------------
// The form

Form::Form(const QString& name, const QString& title, QWidget* parent) : FormCore(parent)
{
    setObjectName(name);
    process_ = name;
    topic_ = QStringLiteral("Form1"); // a designer placeholder: names no help file
    baseTitle_ = title + QStringLiteral(" (") + par().Base_par + QLatin1Char(')');
    setWindowTitle(baseTitle_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 0, 6, 6);
    outer->setSpacing(4);
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("Comm_mnb"));
    menu_ = menuBar_->addMenu(QStringLiteral("Acci&ones"));
    menu_->setObjectName(QStringLiteral("Comm_men"));
    outer->setMenuBar(menuBar_);
    menuBar_->hide(); // shown once the bar has items
    bar_ = new CommandBar(this);
    outer->addWidget(bar_);
    // The body scrolls when the form is larger than the room the frame gives it; the bar and
    // the menu stay in view.
    scroll_ = new BodyArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    auto* bodyWidget = new QWidget(scroll_);
    body_ = new QVBoxLayout(bodyWidget);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(6);
    body_->addStretch(1); // frames keep their height; the room left stays below them
    scroll_->setWidget(bodyWidget);
    scroll_->verticalScrollBar()->installEventFilter(this);
    outer->addWidget(scroll_, 1);
    // A field that takes the focus is brought into view: a panel opening below the fold (also from
    // a double click on a list), a check sending the user back to a field out of sight. A click
    // gave it the focus where the pointer already is: scrolling then would move the body under
    // the pointer, and a list's row with it. A focus the program moves while a single press is down
    // (a box left by the press runs its checks and sends the keyboard on) waits for the release: the
    // body moving then would take the button pressed from under the pointer and lose the click.
    focusReasons();
    connect(qApp, &QApplication::focusChanged, scroll_, [area = scroll_](QWidget* old, QWidget* now) {
        if (!now || !area->widget() || !area->widget()->isAncestorOf(now) || focusReasons().byClick(now))
            return;
        if (focusReasons().pressing())
            focusReasons().bringAfterRelease(area, now, old);
        else
            bringIntoView(area, now, old);
    });

    // The neutral control: takes the focus before a confirmation so that the field being left
    // runs its checks. It is not seen.
    situacion_ = new QTreeWidget(this);
    situacion_->setObjectName(QStringLiteral("Situacion"));
    situacion_->setGeometry(0, 0, 0, 0);
    situacion_->setFocusPolicy(Qt::StrongFocus);
    cierre_ = new QRadioButton(this);
    cierre_->setObjectName(QStringLiteral("Cierre"));
    cierre_->setAutoExclusive(false);
    cierre_->hide();

    connect(bar_, &CommandBar::chosen, this, &Form::choose);
    watch(this);
}

Form::~Form()
{
    // Qt deletes the children after this, in the order they were made, and a widget going still
    // passes its last events (its focus leaving, a child taken from it) through the filters on it:
    // a section or a panel that watches it would read the lists and boxes already gone. The
    // filters of everything the form holds come off its widgets first, and nothing it holds
    // signals any more (a tab widget taken down changes its tab).
    quietChildren(this);
    const QList<QObject*> filters = findChildren<QObject*>();
    for (QWidget* w : findChildren<QWidget*>()) {
        w->removeEventFilter(this);
        for (QObject* f : filters)
            w->removeEventFilter(f);
    }
}

void Form::Arma_bar(const QStringList& words, const QStringList& unkeyed)
{
    if (!bar_->build(words, menu_, unkeyed))
        return;
    menuBar_->show();
    // Alt + the accelerator letter chooses the action directly, as the menu item does.
    for (int i = 1; i <= bar_->count(); ++i) {
        QAction* a = bar_->item(i);
        if (bar_->isSeparator(i))
            continue;
        const QKeySequence mn = QKeySequence::mnemonic(bar_->caption(i));
        if (!mn.isEmpty()) {
            a->setShortcut(mn);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
    }
    if (words.first() == Act::VIG)
        listing_ = true;
    resize(width(), height() + twipsToPx(285));
}

QGroupBox* Form::Datos()
{
    if (!datos_) {
        datos_ = new QGroupBox(QStringLiteral("Datos"), this);
        datos_->setObjectName(QStringLiteral("Datos"));
        datos_->setEnabled(false);
        datos_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        body_->insertWidget(body_->count() - 1, datos_);
    }
    return datos_;
}

QGroupBox* Form::Inicial_frm()
{
    if (!inicial_) {
        inicial_ = new QGroupBox(this);
        inicial_->setObjectName(QStringLiteral("Inicial_frm"));
        inicial_->setEnabled(false);
        inicial_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        body_->insertWidget(0, inicial_);
        if (!entry_)
            entry_ = inicial_;
    }
    return inicial_;
}

void Form::setEntry(QWidget* entryFrame, QWidget* focusControl)
{
    entry_ = entryFrame;
    focus_ = focusControl;
}

QLineEdit* Form::addCode(const QString& frameName, const QString& boxName, const QString& caption)
{
    QGroupBox* frame = Fram_new(Inicial_frm(), frameName, caption);
    (new QVBoxLayout(Inicial_frm()))->addWidget(frame);
    QLineEdit* code = addText(frame, boxName, QString());
    setEntry(Inicial_frm(), code);
    return code;
}

QLineEdit* Form::addText(QGroupBox* frame, const QString& name, const QString& label, int maxLength)
{
    auto* e = new QLineEdit(frame);
    e->setObjectName(name);
    if (maxLength > 0)
        Long_txt(e, maxLength);
    Colr_fnd(e, normalColor());
    formLayoutOf(frame)->addRow(label, e);
    if (frame == inicial_ && !focus_)
        focus_ = e;
    return e;
}

QCheckBox* Form::addCheck(QGroupBox* frame, const QString& name, const QString& label)
{
    auto* c = new QCheckBox(label, frame);
    c->setObjectName(name);
    formLayoutOf(frame)->addRow(QString(), c);
    return c;
}

QDateEdit* Date_new(QWidget* parent)
{
    auto* d = new DateBox(seams().now().date(), parent);
    // No step or calendar reaches a date the columns would store as none (before 1900).
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDisplayFormat(DateShape);
    d->setCalendarPopup(true);
    return d;
}

QDateEdit* Form::addDate(QGroupBox* frame, const QString& name, const QString& label)
{
    QDateEdit* d = Date_new(frame);
    d->setObjectName(name);
    formLayoutOf(frame)->addRow(label, d);
    return d;
}

QComboBox* Form::addCombo(QGroupBox* frame, const QString& name, const QString& label)
{
    auto* c = new QComboBox(frame);
    c->setObjectName(name);
    formLayoutOf(frame)->addRow(label, c);
    return c;
}

QTextEdit* Form::addRich(QGroupBox* frame, const QString& name, const QString& label)
{
    return richRow(frame, name, label);
}

Form::Results Form::Arma_res(const QString& title, const QStringList& words,
                             std::function<void(const QString&)> command)
{
    QGroupBox* datos = Datos();
    datos->setTitle(title);
    datos->setEnabled(true);
    growFrame(datos);
    auto* inside = new QVBoxLayout(datos);
    QToolBar* bar = Tool_new(datos, QStringLiteral("Anal_bar"), words, command);
    auto* list = Ctrl_new<QTreeWidget>(datos, QStringLiteral("Anal_lvw"));
    list->setAllColumnsShowFocus(true);
    list->setSortingEnabled(false);
    connect(list->header(), &QHeaderView::sectionClicked, this, [list](int section) { Orde_lvw(list, section + 1); });
    inside->setStretchFactor(list, 1);
    return {bar, list, inside};
}

void Form::addToBody(QWidget* w, int stretch)
{
    body_->insertWidget(body_->count() - 1, w, stretch);
    // A control that asks for the room takes all of it, not a share with the room kept below.
    if (stretch > 0)
        body_->setStretch(body_->count() - 1, 0);
}

void Form::setLookup(QWidget* field, std::function<void()> lookup)
{
    lookups_.insert(field, [lookup = std::move(lookup)](int, int) { lookup(); });
}

void Form::searchOn(QWidget* field, const QString& type, const QString& filter)
{
    setLookup(field, [field, type, filter] { Busq_abr(type, field, filter); });
}

void Form::setMasterLookup(QWidget* field, const QString& menuCode, const QString& searchType,
                           const QString& searchFilter)
{
    lookups_.insert(field, [field, menuCode, searchType, searchFilter](int keyCode, int modifiers) {
        if (plusKey())
            plusKey()(field, keyCode, modifiers, menuCode, searchType, searchFilter);
    });
}

void Form::setCodeRead(const CodeRead& read)
{
    codeRead_ = read;
    if (read.code && !focus_)
        focus_ = read.code;
}

QString Form::title() const { return cutMarker(windowTitle()); }

void Form::setCaptionMarker(const QString& action)
{
    const QString base = cutMarker(windowTitle());
    setWindowTitle(action.isEmpty() ? base : base + Marker + action + QLatin1Char(']'));
}

// ---- the action cycle ----

void Form::choose(const QString& word)
{
    if (listing_) {
        if (Acci_vig(word))
            List_frm(word);
        return;
    }
    QString a = word;
    if (!Acci_abm(a))
        Conf_abm();
}

bool Form::Acci_abm(QString& action)
{
    if (action == Act::Aceptar)
        return false;
    if (datos_)
        datos_->setEnabled(false);
    bar_->setTag(action);
    setCaptionMarker(QString());
    for (int i = 1; i <= bar_->count(); ++i)
        if (!action.isEmpty() && bar_->word(i) == action && !bar_->isEnabled(i))
            action.clear();
    bar_->setTag(action);
    setCaptionMarker(action);
    lastRead_.clear();
    if (action == Act::Nuevo || action.isEmpty())
        Limp_frm(this, action);

    if (action == Act::Imprimir)
        Sali_imp();
    else if (action == Act::Guardar)
        Sali_arc();
    else if (action == Act::Enviar)
        Sali_mai(QStringLiteral("?@?"), QString(), QString(), QString());

    const bool accept = !action.isEmpty() && action != Act::Ver;
    bar_->setFormEnabled(Act::Aceptar, accept);
    if (entry_)
        entry_->setEnabled(!action.isEmpty());
    if (entry_ && focus_ && entry_->isEnabled() && !entry_->isHidden() && focus_->isEnabled() && !focus_->isHidden())
        focus_->setFocus(Qt::OtherFocusReason);
    if (!std::exchange(keepCode_, false))
        actionSet(action);
    return true;
}

bool Form::Acci_vig(const QString& action)
{
    bar_->setTag(action);
    if (action == Act::Detener)
        return false;
    setCaptionMarker(action);
    if (action == Act::Ver)
        setTarget(OutputTarget::screen());
    else if (action == Act::Imprimir)
        Sali_imp();
    else if (action == Act::Guardar)
        Sali_arc();
    else if (action == Act::Publicar)
        Sali_htm();
    else if (action == Act::Enviar)
        composeMailTarget(QStringLiteral("@"));
    if (inicio().Sali_par.isEmpty())
        return false;
    for (int i = 1; i <= bar_->count(); ++i)
        bar_->setFormEnabled(i, bar_->word(i) == Act::Detener);
    QApplication::processEvents();
    return true;
}

void Form::Acci_mar(const QString& action)
{
    bar_->setTag(action);
    setCaptionMarker(action);
}

void Form::Ente_dat()
{
    if (!action().isEmpty())
        focusNextChild();
    // A window without actions (an address, a search) has no bar to send the user to.
    else if (bar_->count() > 0)
        Mens_box(QStringLiteral("Recurra a la Barra de Comandos, e Indique la Acción a Realizar !!"), MB::Exclamation);
}

void Form::Ver_cod(const QString& code, bool closeAfter)
{
    if (!codeRead_.code)
        return;
    codeRead_.code->setText(code);
    keepCode_ = true;
    Most_frm(this, QStringLiteral("0"), QString(), closeAfter, Act::Ver);
    codeRead_.code->setFocus(Qt::OtherFocusReason);
    leaveChecks();
}

void Form::leaveChecks()
{
    QWidget* f = QApplication::focusWidget();
    if (codeRead_.code && f == codeRead_.code)
        readByCode();
    // The grid cell being typed into is rewritten before the checks, as the code box is read.
    if (Sheet* sheet = Sheet::of(qobject_cast<QTableWidget*>(f)); sheet && isAncestorOf(f))
        sheet->commit();
}

void Form::picked(QWidget* box)
{
    if (codeRead_.code && box == codeRead_.code)
        readByCode();
}

void Form::Anul_grd(std::function<QString()> anul, const QString& message)
{
    anulSql_ = std::move(anul);
    anulMessage_ = message;
}

std::optional<bool> Anul_act(const QString& anulSql)
{
    const Recordset rs = Abre_rst(anulSql);
    if (!rs.isOpen())
        return std::nullopt;
    return !rs.eof() && !rs.isNull(0);
}

bool Form::refuse(const QString& text, int style)
{
    if (refusal_.isEmpty()) {
        refusal_ = text;
        refusalStyle_ = style;
    }
    return false;
}

bool Form::Conf_abm()
{
    if (inCycle_)
        return false;
    const QString act = action();
    if (Foco_cnf(this, act))
        return false;
    if (Vali_cnf(act, Vali_frm(act)))
        return false;
    if (Item_abi(this))
        return false;
    if (!confirmedActions().contains(act))
        return false;
    if (!Guar_frm(act))
        return false;

    inCycle_ = true;
    refusal_.clear();
    const SaveResult result = Grab_exc(this, process_.toUpper(), [&] {
        // Read under the lock: a cancellation saved meanwhile by another workstation counts too.
        if (act == Act::Abrir && anulSql_) {
            const std::optional<bool> cancelled = Anul_act(anulSql_());
            if (!cancelled)
                return false;
            if (*cancelled)
                return refuse(anulMessage_);
        }
        if (!Grab_frm(act) || !refusal_.isEmpty())
            return false;
        // Logged inside the lock, after the save hook took the record's number: the entry names the
        // number stored, and is undone with the statements.
        Agre_trb(this, act, Deta_trb(act));
        return true;
    });
    inCycle_ = false;
    if (result == SaveResult::Refused)
        return false;
    if (result != SaveResult::Committed) {
        // The form keeps its action and its data; the user may correct and confirm again. A
        // refusal drawn from a failed statement is no answer: only a declined save tells it.
        if (result == SaveResult::Declined && !refusal_.isEmpty())
            Mens_box(refusal_, refusalStyle_);
        else
            Mens_fal();
        refusal_.clear();
        return false;
    }
    committed(act);
    Fina_abm(this);
    emit confirmed(act);
    return true;
}

void Form::disableAccept() { bar_->setFormEnabled(Act::Aceptar, false); }
void Form::enableAccept() { bar_->setFormEnabled(Act::Aceptar, action() != Act::Ver); }

// ---- hooks ----

QStringList Form::confirmedActions() const { return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar}; }
bool Form::Guar_frm(const QString&) { return true; }
void Form::List_frm(const QString&) {}
void Form::actionSet(const QString&) {}
void Form::committed(const QString&) {}

// ---- rights ----

void Form::frameActivation(bool active)
{
    if (active)
        activated();
    else
        deactivated();
}

void Form::activated()
{
    if (active_)
        return;
    active_ = true;
    Perm_abm();
}

void Form::Perm_abm()
{
    const QString tag = bar_->tag();
    if (tag.contains(QLatin1String("AUTO("))) {
        QString act = tag.mid(tag.indexOf(QLatin1Char('(')) + 1);
        act.chop(1);
        if (Perm_aut(act)) {
            for (int i = 1; i <= bar_->count(); ++i)
                if (!bar_->isSeparator(i) && bar_->word(i) != act && bar_->word(i) != Act::Aceptar)
                    bar_->denyRights(i);
            Acci_abm(act);
            bool tab = true;
            if (auto* e = qobject_cast<QLineEdit*>(focus_.data()))
                tab = !e->text().isEmpty();
            else
                tab = act != Act::Nuevo;
            if (tab && !act.isEmpty()) {
                QPointer<Form> self(this);
                QTimer::singleShot(0, this, [self] {
                    if (self)
                        self->focusNextChild();
                });
            }
        }
    }
    if (bar_->tag().isEmpty())
        Perm_bar();
    FrmMDIS* frame = FrmMDIS::instance();
    if (frame && frame->Gene_tmr()->isActive() && frame->onToolboxTarget)
        frame->onToolboxTarget(this);
}

bool Form::Perm_aut(const QString& action)
{
    const UserRights user = userRights(process_);
    bool granted = fullAccess(user.found ? user.level : par().Acce_par);
    for (const QString& list : user.lists)
        granted = granted || grants(list, action);
    if (granted)
        return true;
    bar_->setTag(QString());
    for (int i = 1; i <= bar_->count(); ++i)
        bar_->denyRights(i);
    Mens_box(QStringLiteral("Usted No Dispone de Dicha Acción !!!"), MB::Critical);
    return false;
}

void Form::Perm_bar()
{
    if (rightsFree_)
        return;
    const UserRights user = userRights(process_);
    const bool full = fullAccess(par().Acce_par);
    for (int i = 1; i <= bar_->count(); ++i) {
        if (bar_->isSeparator(i))
            continue;
        const QString w = bar_->word(i);
        bool allowed = full || w == Act::Aceptar;
        for (const QString& list : user.lists)
            allowed = allowed || grants(list, w);
        if (!allowed)
            bar_->denyRights(i);
    }
}

// ---- closing ----

bool Form::Cier_frm(CloseReason reason)
{
    closingByProgram_ = reason == CloseReason::Program;
    bool closed;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        closed = sub->close();
    else
        closed = close();
    closingByProgram_ = false;
    return closed;
}

void Form::closeEvent(QCloseEvent* e)
{
    const bool byUser = !closingByProgram_;
    const QString act = action();
    if (byUser && (act == Act::Nuevo || act == Act::Abrir)) {
        if (Mens_box(QStringLiteral("Atención, Si Sale Puede Perder La Información Ingresada y No Confirmada !!"),
                     MB::OkCancel)
            != Answer::Ok) {
            e->ignore();
            return;
        }
    }
    if (running()) {
        Mens_box(QStringLiteral("Aún se Encuentra un Proceso en Curso, Aguarde por Favor !!"), MB::Critical);
        e->ignore();
        return;
    }
    e->accept();
    FrmMDIS* frame = FrmMDIS::instance();
    if (inicio().loggedIn && frame) {
        const QList<Form*> open = frame->forms();
        if (open.size() == 1 && open.first() == this) {
            Mens_box(QStringLiteral("Gracias por Utilizar ") + programName() + QStringLiteral(" !!"), MB::Exclamation);
            if (inicio().endProgram)
                QTimer::singleShot(0, qApp, inicio().endProgram);
        }
    }
}

void Form::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    if (!childAt(e->position().toPoint()))
        Ente_dat();
}

// ---- keys ----

namespace {

bool inEntryPanel(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (isEntryPanel(p))
            return true;
    return false;
}

// A box the user cannot type into (read-only, or disabled of its own) shows what the program
// writes into it from its start, as a name reads, whatever the form that made it. So does a box
// of an item-entry panel while the user is not in it: the program fills it from a row opened or
// by a look-up. A figure, right-aligned, reads from its end. Set when the box is polished: by
// then it is whole, and a text written before still comes into view. A text written again as it
// stood changes nothing but leaves the cursor at its end: the cursor is watched too.
void showFromStart(QObject* o)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box || box->property("velmorFromStart").toBool())
        return;
    box->setProperty("velmorFromStart", true);
    const bool panel = !isInner(box) && inEntryPanel(box);
    const auto head = [box, panel] {
        if (box->hasFocus())
            return;
        if (box->isReadOnly() || box->testAttribute(Qt::WA_ForceDisabled)
            || (panel && !(box->alignment() & Qt::AlignRight)))
            box->setCursorPosition(0);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, head);
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, head);
    head();
}

// A box reached with the keyboard (Tab, or Enter moving on) takes its text whole with its start in
// view: selected from its end back to the start, where the box's own focus would leave its end in
// view. A selection of part of it, or a mask's place, is the box's own.
void takeFromStart(QLineEdit* box, Qt::FocusReason reason)
{
    if ((reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) || isInner(box)
        || !box->inputMask().isEmpty())
        return;
    const int length = int(box->text().size());
    if (length == 0 || (box->hasSelectedText() && box->selectedText().size() != length))
        return;
    box->setSelection(length, -length);
}

} // namespace

void Form::watch(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return;
    w->installEventFilter(this);
    for (QObject* c : w->children())
        watch(c);
}

void Form::childEvent(QChildEvent* e)
{
    QWidget::childEvent(e);
    if (e->added() && e->child() != this)
        watch(e->child());
    if (e->polished())
        showFromStart(e->child());
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    fitToRoom();
}

void Form::fitToRoom()
{
    // A form larger than the frame's room is shown at the size of the room, its body scrolling;
    // one placed past the room's edge (the frame places a new window beside the others) is
    // brought back inside.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    const QSize room = area->viewport()->size();
    if (room.isEmpty())
        return;
    // As wide as its body, which may have grown once its lists and combos were filled; a body
    // that scrolls down (the window cut to the room's height) also gives up its bar's width.
    QSize wanted = sub->size();
    if (QWidget* inside = bodyArea()->widget()) {
        const QSize need = inside->minimumSizeHint();
        const QScrollBar* bar = bodyArea()->verticalScrollBar();
        const int cut = qMax(0, wanted.height() - room.height());
        const bool barComes = !bar->isVisible() && need.height() > bodyArea()->viewport()->height() - cut;
        const int barWidth = barComes ? bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0;
        wanted.setWidth(
            qMax(wanted.width(), need.width() + barWidth + wanted.width() - bodyArea()->viewport()->width()));
        fittedWidth_ = need.width() + (bar->isVisible() ? bar->width() : barWidth);
    }
    sub->resize(wanted.boundedTo(room));
    sub->move(qBound(0, sub->x(), qMax(0, room.width() - sub->width())),
              qBound(0, sub->y(), qMax(0, room.height() - sub->height())));
}

void Form::widenLater()
{
    if (widening_)
        return;
    widening_ = true;
    QMetaObject::invokeMethod(
        this, [this] { widenToBody(); }, Qt::QueuedConnection);
}

void Form::widenToBody()
{
    widening_ = false;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* inside = bodyArea()->widget();
    // A window the user maximised or minimised keeps its state; one he made narrower than its
    // body keeps his width until the body asks for more than it did, its vertical bar included.
    if (!sub || !isVisible() || sub->isMaximized() || sub->isMinimized() || !inside)
        return;
    const QScrollBar* bar = bodyArea()->verticalScrollBar();
    if (inside->minimumSizeHint().width() + (bar->isVisible() ? bar->width() : 0) <= fittedWidth_)
        return;
    fitToRoom();
}

bool Form::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // The body's empty room is the form's background.
        if (scroll_ && watched == scroll_->widget()
            && !scroll_->widget()->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
            Ente_dat();
        break;
    case QEvent::ChildAdded:
        if (watched != this)
            watch(static_cast<QChildEvent*>(e)->child());
        break;
    case QEvent::ChildPolished:
        showFromStart(static_cast<QChildEvent*>(e)->child());
        break;
    case QEvent::LayoutRequest:
        // A frame shown later (a panel, the attributes of a chosen row) asks for the width it
        // needs as the opening did, once its layout has taken it in.
        if (scroll_ && watched == scroll_->widget())
            widenLater();
        break;
    case QEvent::Show:
        // A body grown taller gives up the width of its vertical bar.
        if (scroll_ && watched == scroll_->verticalScrollBar())
            widenLater();
        break;
    case QEvent::FocusIn:
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            takeFromStart(box, static_cast<QFocusEvent*>(e)->reason());
        break;
    case QEvent::FocusOut:
        if (codeRead_.code && watched == codeRead_.code && leftByUser(e))
            readByCode();
        break;
    case QEvent::ContextMenu:
        // The box's own menu, whose "Paste" is the checked one.
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->contextMenuPolicy() == Qt::DefaultContextMenu) {
            QMenu* menu = box->createStandardContextMenu();
            // The menu names its entries only by their texts, the key of each behind a tab.
            const QString key =
                QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            QAction* paste = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().endsWith(key))
                    paste = a;
            if (paste) {
                paste->setObjectName(QStringLiteral("edit-paste"));
                QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
                connect(paste, &QAction::triggered, box, [box] {
                    if (!Pega_txt(box))
                        box->paste();
                });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        }
        break;
    case QEvent::KeyPress: {
        // A paste is what typing would give, and one the box would cut is told and not done.
        if (auto* box = qobject_cast<QLineEdit*>(watched);
            box && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) && Pega_txt(box))
            return true;
        // A key that a child ignored comes up through its parents: it is handled once, where
        // the focus is (or on the form when the focus is elsewhere).
        QWidget* f = QApplication::focusWidget();
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        if (!here)
            break;
        bool eaten = false;
        keyDown(static_cast<QKeyEvent*>(e), watched, eaten);
        if (eaten)
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

void Form::keyDown(QKeyEvent* k, QObject* receiver, bool& eaten)
{
    auto& in = inicio();
    in.Acti_par = seams().now();
    const int key = k->key();
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    QWidget* active = QApplication::focusWidget();

    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        if (atRest() && bar_->count() > 1 && bar_->caption(1) == QLatin1String("&Nuevo") && bar_->isEnabled(1)) {
            QPointer<Form> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self && self->atRest())
                    self->choose(Act::Nuevo);
            });
        }
        auto* line = qobject_cast<QLineEdit*>(active);
        const bool moves = (line && !isInner(line)) || qobject_cast<QAbstractSpinBox*>(active)
                           || qobject_cast<QTabBar*>(active) || qobject_cast<QCheckBox*>(active)
                           || qobject_cast<QRadioButton*>(active) || qobject_cast<QComboBox*>(active)
                           || (line && isInner(line));
        if (moves) {
            // The next box takes its text as Tab gives it (takeFromStart).
            focusNextChild();
            eaten = true;
        }
        return;
    }

    const QString a = action();
    const bool escCloses = a.isEmpty() || a == Act::Eliminar || a == Act::Anular || a == Act::Ver;
    QPointer<Form> self(this);
    const CommonKeys keys{topic_, escCloses,
                          [self] {
                              if (self)
                                  self->Cier_frm(CloseReason::Program);
                          },
                          this, this};
    if (Tecl_frm(k, keys)) {
        eaten = true;
        return;
    }

    const QString text = k->text();
    // With Ctrl held the key may come without its text.
    const int plusCode = searchKeyCode(k) ? searchKeyCode(k) : text == QLatin1String("+") ? KeyPlusMain : 0;
    if (plusCode) {
        for (auto it = lookups_.constBegin(); it != lookups_.constEnd(); ++it) {
            if (it.key() == active || (active && it.key()->isAncestorOf(active))) {
                const auto run = it.value();
                eaten = true;
                run(plusCode, int(k->modifiers()));
                return;
            }
        }
    }
    if (!text.isEmpty() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString upper = Mayu_tec(text);
        if (upper != text && !keepsCase(active)) {
            QKeyEvent changed(k->type(), key, k->modifiers(), upper, k->isAutoRepeat(), k->count());
            QCoreApplication::sendEvent(receiver, &changed);
            eaten = true;
        }
    }
}

// ---- the master record read by code ----

void Form::readByCode()
{
    QLineEdit* code = codeRead_.code;
    if (reading_ || !code || atRest() || code->text().isEmpty() || !code->isEnabled() || !code->isEnabledTo(this))
        return;
    if (code->text().trimmed().isEmpty() && !(codeRead_.blanksAreCode && codeRead_.normalise)) {
        // Blanks are no code: told now, not only at the confirmation.
        code->clear();
        lastRead_.clear();
        Codi_req(code);
        if (datos_)
            datos_->setEnabled(false);
        return;
    }
    const QString normal = codeRead_.normalise ? codeRead_.normalise(code->text()) : Norm_txt(code->text(), QString());
    if (normal == lastRead_) {
        // The record shown is this one: only what was typed takes its stored form.
        if (code->text() != normal)
            code->setText(normal);
        return;
    }
    reading_ = true;
    auto& hooks = frameHooks();
    if (hooks.activity)
        hooks.activity(QStringLiteral("I"), QStringLiteral("Leyendo ") + codeRead_.kind);
    code->setText(normal);
    lastRead_ = normal;
    const Recordset rs = Abre_rst(codeRead_.sql(normal));
    const bool found = rs.isOpen() && !rs.eof();
    if (codeRead_.fill) {
        codeRead_.fill(found ? &rs : nullptr);
        settleRecord();
    } else {
        QList<QPair<QWidget*, QVariant>> pairs;
        for (const auto& [control, column] : codeRead_.fields)
            pairs.append({control, found ? rs.field(column) : QVariant()});
        Rest_ctl(!found, pairs);
    }
    if (hooks.activity)
        hooks.activity(QStringLiteral("F"), QString());
    if (Codi_req(code).isEmpty()) {
        if (datos_)
            datos_->setEnabled(false);
        reading_ = false;
        return;
    }
    const bool cancelled =
        found && rs.fieldIndex(QStringLiteral("anul")) >= 0 && !rs.isNull(rs.fieldIndex(QStringLiteral("anul")));
    Cons_abm(action(), found, cancelled, datos_, code, codeRead_.first, codeRead_.kind);
    if (code->text().isEmpty())
        lastRead_.clear();
    reading_ = false;
}

// ---------------------------------------------------------------------------------------------
// Helpers

void Limp_frm(Form* form, const QString& action)
{
    const int normal = normalColor();
    const QList<WalkedWidget> walked = walkOf(form);
    for (const auto& [w, kind, name] : walked) {
        switch (kind) {
        case WidgetKind::LineEdit: {
            auto* e = static_cast<QLineEdit*>(w);
            if (isInner(e))
                break;
            if (!e->isHidden() && !e->text().isEmpty()) // an empty box has nothing to clear
                e->clear();
            Colr_fnd(e, normal);
            break;
        }
        case WidgetKind::TextEdit: {
            auto* t = static_cast<QTextEdit*>(w);
            if (!t->isHidden() && !t->document()->isEmpty()) // as a box: nothing to clear
                t->clear();
            Colr_fnd(t, normal);
            break;
        }
        case WidgetKind::PlainText: {
            auto* p = static_cast<QPlainTextEdit*>(w);
            if (!p->isHidden() && !p->document()->isEmpty())
                p->clear();
            Colr_fnd(p, normal);
            break;
        }
        case WidgetKind::Combo: {
            auto* c = static_cast<QComboBox*>(w);
            // One chosen, or holding a text typed that no choice has.
            if (c->currentIndex() != -1 || (c->isEditable() && !c->currentText().isEmpty()))
                c->setCurrentIndex(-1);
            Colr_fnd(c, normal);
            break;
        }
        case WidgetKind::Table:
            static_cast<QTableWidget*>(w)->setRowCount(0);
            break;
        case WidgetKind::Tree: {
            auto* tree = static_cast<QTreeWidget*>(w);
            if (tree->topLevelItemCount() > 0 && w->property("Tag").toString() != QLatin1String("FIJO"))
                tree->clear();
            break;
        }
        case WidgetKind::Check:
            if (!w->isHidden())
                static_cast<QCheckBox*>(w)->setChecked(false);
            break;
        case WidgetKind::Radio:
            if (!w->isHidden()) {
                auto* r = static_cast<QRadioButton*>(w);
                const bool ex = r->autoExclusive();
                r->setAutoExclusive(false);
                r->setChecked(false);
                r->setAutoExclusive(ex);
            }
            break;
        case WidgetKind::TabWidget: {
            auto* tw = static_cast<QTabWidget*>(w);
            for (int i = 0; i < tw->count(); ++i)
                if (tw->isTabVisible(i)) {
                    tw->setCurrentIndex(i);
                    break;
                }
            break;
        }
        case WidgetKind::TabBar: {
            auto* tb = static_cast<QTabBar*>(w);
            if (!qobject_cast<QTabWidget*>(tb->parentWidget()) && tb->count() > 0)
                tb->setCurrentIndex(0);
            break;
        }
        case WidgetKind::Frame:
            // One hidden by the program already has nothing to hide.
            if (isEntryPanelName(name) && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
                w->hide();
            break;
        case WidgetKind::CommandBar:
        case WidgetKind::ToolBar: {
            if (!name.contains(QLatin1String("_bar"), Qt::CaseInsensitive) || name == QLatin1String("Comm_bar")
                || name == QLatin1String("Comm_bar_adic"))
                break;
            if (kind == WidgetKind::CommandBar) {
                auto* cb = static_cast<CommandBar*>(w);
                for (int i = 1; i <= cb->count(); ++i)
                    cb->setFormEnabled(i, true);
            } else {
                for (QAction* a : static_cast<QToolBar*>(w)->actions())
                    a->setEnabled(true);
            }
            break;
        }
        case WidgetKind::DateEdit:
            // A date refused when it was left shows its date again.
            if (!refusalOf(w).isEmpty()) {
                Colr_fnd(w, normal);
                auto* d = static_cast<QDateEdit*>(w);
                d->setDate(d->date());
            }
            break;
        case WidgetKind::Label:
        case WidgetKind::Button:
        case WidgetKind::SpinBox:
        case WidgetKind::Control:
            break;
        }
    }
    if (action.isEmpty()) {
        form->Comm_bar()->setTag(QString());
        form->Acci_mar(QString());
    }
}

void Rest_ctl(bool clear, const QList<QPair<QWidget*, QVariant>>& pairs)
{
    const int normal = normalColor();
    for (const auto& [control, value] : pairs) {
        // A box painted by a refused save shows the value read, not the old fault.
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QTextEdit*>(control) || qobject_cast<QComboBox*>(control))
            Colr_fnd(control, normal);
        if (auto* e = qobject_cast<QLineEdit*>(control)) {
            Text_box(e, clear ? QString() : regionalText(value));
            // A value read is shown from its start, as a name reads, not from the end the text
            // leaves the cursor at.
            if (!e->hasFocus())
                e->setCursorPosition(0);
        } else if (auto* t = qobject_cast<QTextEdit*>(control)) {
            if (clear || value.isNull())
                t->clear();
            else
                t->setHtml(value.toString());
        } else if (auto* c = qobject_cast<QComboBox*>(control)) {
            c->setProperty("Tag", QString());
            c->setCurrentIndex(-1);
            // Null is no choice at all, not the blank item.
            if (!clear && !value.isNull()) {
                const QString code = regionalText(value);
                for (int i = 0; i < c->count(); ++i)
                    if (comboCode(c, i) == code) {
                        c->setCurrentIndex(i);
                        c->setProperty("Tag", code);
                        break;
                    }
            }
        } else if (auto* b = qobject_cast<QCheckBox*>(control)) {
            const int v = clear ? 0 : value.toInt();
            b->setCheckState(v == 0 ? Qt::Unchecked : v == 2 ? Qt::PartiallyChecked : Qt::Checked);
        } else if (auto* s = qobject_cast<QSlider*>(control)) {
            s->setValue(clear ? 0 : value.toInt());
        } else if (auto* d = qobject_cast<QDateEdit*>(control)) {
            QDate date = value.toDate();
            if (!date.isValid() && value.canConvert<QDateTime>())
                date = value.toDateTime().date();
            d->setDate(clear || !date.isValid() ? seams().now().date() : date);
        } else {
            Mens_box(QStringLiteral("Control No Reconocido, No se Restaura (")
                         + (control ? control->objectName() : QString()) + QStringLiteral(") !!"),
                     MB::Critical);
        }
    }
}

QString Codi_req(QLineEdit* code)
{
    if (!code)
        return QString();
    QString t = code->text();
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    if (!t.isEmpty()) {
        Colr_fnd(code, normalColor());
        return code->text();
    }
    Colr_fnd(code, ErrorColor);
    Mens_box(QStringLiteral("CI"));
    return QString();
}

bool Text_req(QLineEdit* box)
{
    box->setText(Norm_txt(box->text()));
    const bool ok = !box->text().isEmpty();
    Colr_fnd(box, ok ? normalColor() : ErrorColor);
    return ok;
}

bool Cbx_req(QComboBox* combo) { return Cbx_req(combo, !Codi_cbx(combo).isEmpty()); }

bool Cbx_req(QComboBox* combo, bool chosen)
{
    Colr_fnd(combo, chosen ? normalColor() : ErrorColor);
    return chosen;
}

void Cons_abm(const QString& action, bool found, bool cancelled, QWidget* datos, QLineEdit* code, QWidget* first,
              const QString& kind)
{
    auto enable = [datos](bool on) {
        if (datos)
            datos->setEnabled(on);
    };
    if (found && cancelled)
        Mens_box(QStringLiteral("IA"));
    const bool nuevo = action == Act::Nuevo;
    if (nuevo && !found) {
        enable(true);
        if (first)
            first->setFocus(Qt::OtherFocusReason);
    } else if (nuevo || !found) {
        Exis_msg(kind, !found);
        if (code)
            code->clear();
        enable(false);
    } else if (action == Act::Abrir) {
        enable(true);
        if (first)
            first->setFocus(Qt::OtherFocusReason);
    } else if (action == Act::Ver || action == Act::Anular || action == Act::Eliminar) {
        enable(true);
    } else if (action == Act::Imprimir) {
        enable(false);
    }
}

QString Alta_sql() { return QStringLiteral("alta=now(), altabaja=") + Lite_txt(par().Usua_par) + QLatin1Char(' '); }

void Tabi_ord(const QList<QWidget*>& controls)
{
    for (int i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void Tips_ctl(const QList<QPair<QWidget*, QString>>& pairs)
{
    for (const auto& [control, text] : pairs)
        if (control)
            control->setToolTip(text);
}

bool Foco_cnf(Form* form, const QString& action)
{
    const quint64 told = refusalCount();
    form->leaveChecks();
    if (QWidget* neutral = form->Situacion())
        neutral->setFocus(Qt::OtherFocusReason);
    ui().processEvents();
    return action.isEmpty() || Refu_frm(form, action, told);
}

bool Vali_cnf(const QString& action, bool valid)
{
    if ((action == Act::Nuevo || action == Act::Abrir) && !valid) {
        Falt_inf();
        return true;
    }
    return false;
}

namespace {

// The form the user is confirming: the one holding the keyboard (its neutral control during a
// confirmation), else the frame's active one.
Form* confirmingForm()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<Form*>(w))
            return form;
    FrmMDIS* frame = FrmMDIS::instance();
    QMdiSubWindow* sub = frame ? frame->area()->activeSubWindow() : nullptr;
    return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
}

// Whether the control can be shown: every hidden parent up to the form is a tab page, which
// `pages` collects.
bool canShow(QWidget* control, const Form* form, QList<QWidget*>& pages)
{
    for (QWidget* w = control; w && w != form; w = w->parentWidget()) {
        if (!w->isHidden())
            continue;
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack || !qobject_cast<QTabWidget*>(stack->parentWidget()))
            return false;
        pages.append(w);
    }
    return true;
}

// The first control in the tab order that the checks painted with the error colour, brought into
// view with the keyboard: its tab pages chosen, the body scrolled to it.
void Foco_fal(Form* form)
{
    const QColor missing = colorFromSystem(ErrorColor);
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        QList<QWidget*> pages;
        if (!form->isAncestorOf(w) || w->focusPolicy() == Qt::NoFocus || !w->isEnabled()
            || w->palette().color(QPalette::Base) != missing || !canShow(w, form, pages))
            continue;
        for (QWidget* page : pages)
            qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())->setCurrentWidget(page);
        w->setFocus(Qt::OtherFocusReason);
        if (form->bodyArea()->widget()->isAncestorOf(w))
            form->bodyArea()->ensureWidgetVisible(w);
        return;
    }
}

} // namespace

void Falt_inf()
{
    Falt_inf(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"), MB::Critical);
}

void Falt_inf(const QString& text, int style)
{
    Mens_box(text, style);
    if (Form* form = confirmingForm())
        Foco_fal(form);
}

namespace {

// The server's text holds no NUL: a text pasted with one is refused as it stands, never cut at it
// or stripped of it.
const QString NulRefusal = QStringLiteral("El Texto Contiene un Carácter Nulo, que no Puede Guardarse !!");

bool itemHoldsNul(const QTreeWidgetItem* item, int columns)
{
    for (int c = 0; c < columns; ++c)
        if (item->text(c).contains(QChar(u'\0')))
            return true;
    for (int i = 0; i < item->childCount(); ++i)
        if (itemHoldsNul(item->child(i), columns))
            return true;
    return false;
}

bool holdsNul(const QWidget* w, WidgetKind kind)
{
    const QChar nul(u'\0');
    switch (kind) {
    case WidgetKind::LineEdit:
        return static_cast<const QLineEdit*>(w)->text().contains(nul);
    case WidgetKind::TextEdit:
        return static_cast<const QTextEdit*>(w)->toPlainText().contains(nul);
    case WidgetKind::PlainText:
        return static_cast<const QPlainTextEdit*>(w)->toPlainText().contains(nul);
    case WidgetKind::Table: {
        const auto* grid = static_cast<const QTableWidget*>(w);
        const int rows = grid->rowCount(), columns = grid->columnCount();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (const QTableWidgetItem* item = grid->item(r, c); item && item->text().contains(nul))
                    return true;
        return false;
    }
    case WidgetKind::Tree: {
        // A panel's list keeps the lines its boxes gave it, each saved from its cells.
        const auto* list = static_cast<const QTreeWidget*>(w);
        return itemHoldsNul(list->invisibleRootItem(), list->columnCount());
    }
    default:
        return false;
    }
}

bool holdsNul(const QWidget* w) { return holdsNul(w, widgetKind(w)); }

} // namespace

bool Refu_frm(Form* form, const QString& action, quint64 told)
{
    if (action == Act::Anular || action == Act::Eliminar)
        return false;
    const QList<WalkedWidget> all = walkOf(form);
    for (const WalkedWidget& walked : all) {
        QWidget* const w = walked.widget;
        QString why = refusalOf(w);
        quint64 order = why.isEmpty() ? 0 : refusalOrder(w);
        if (why.isEmpty() && holdsNul(w, walked.kind)) {
            why = NulRefusal;
            order = 0;
        }
        const Sheet* sheet =
            why.isEmpty() && walked.kind == WidgetKind::Table ? Sheet::of(static_cast<QTableWidget*>(w)) : nullptr;
        if (sheet) {
            why = sheet->refusal();
            order = sheet->refusalOrder();
        }
        // Where the control lies is asked only of one that refuses: the pass meets every control.
        if (why.isEmpty() || !w->isEnabled())
            continue;
        QList<QWidget*> pages;
        const bool shown = canShow(w, form, pages);
        // A grid's cells are saved whether it is in view or not (grids behind a tab bar).
        if (!shown && !sheet)
            continue;
        // The check that refused it as the confirmation left it has told why already.
        if (order <= told)
            Mens_box(why, MB::Exclamation);
        if (!shown)
            return true;
        // The user is sent back to the box, in view, to mend it there.
        for (QWidget* page : pages)
            qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())->setCurrentWidget(page);
        w->setFocus(Qt::OtherFocusReason);
        if (form->bodyArea()->widget()->isAncestorOf(w))
            form->bodyArea()->ensureWidgetVisible(w);
        return true;
    }
    return false;
}

bool Refu_pnl(QWidget* panel)
{
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!w->isEnabled() || !w->isVisibleTo(panel))
            continue;
        if (refusalOf(w).isEmpty()) {
            // What a box holds reaches the server as a value, which a NUL would cut.
            if (!holdsNul(w))
                continue;
            Mens_box(NulRefusal, MB::Exclamation);
        }
        w->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool Item_abi(Form* form)
{
    const QList<WalkedWidget> walked = walkOf(form);
    for (const auto& [w, kind, name] : walked) {
        if (isPanelKind(kind) && isEntryPanelName(name) && !w->isHidden()) {
            Mens_box(QStringLiteral("Por Favor, Cierre las Ventanas de Ingreso de Ítems !!"), MB::Critical);
            return true;
        }
    }
    return false;
}

void Fina_abm(Form* form)
{
    if (QGroupBox* datos = form->dataFrame())
        datos->setEnabled(false);
    seams().playSound(par().Plan_par + QStringLiteral("clap.wav"));
    FrmMDIS* frame = FrmMDIS::instance();
    if (inicio().Exit_par) {
        QString text = QStringLiteral("Confirmación Exitosa !!");
        if (frame && frame->Mens_tmr()->isActive())
            text += QStringLiteral(" (Temporizador Activo)");
        Mens_box(text, MB::Ok);
    }
    form->Comm_bar()->setTag(QString());
    form->Acci_mar(QString());
    const auto clear = [form, frame] {
        Limp_frm(form, QString());
        if (form->entryFrame())
            form->entryFrame()->setEnabled(false);
        form->Comm_bar()->setFormEnabled(Act::Aceptar, false);
        ui().processEvents();
        if (frame)
            frame->stopTimers();
    };
    // A fresh shared connection after every save: the server renews it while the form is cleared.
    // Held here: what runs meanwhile may open another in its place.
    if (const ConnectionPtr shared = Cnx_prin)
        shared->renew(clear);
    else
        clear();
    if (frame)
        frame->startTimers();
    if (form->Cierre()->isChecked())
        form->Cier_frm(CloseReason::Program);
}

void Exis_msg(const QString& kind, bool missing)
{
    Mens_box(kind + (missing ? QStringLiteral(" Inexistente !!") : QStringLiteral(" Existente !!")), MB::Exclamation);
}

} // namespace velmor
