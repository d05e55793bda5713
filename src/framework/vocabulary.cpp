/*
 * Builds the frames, boxes, toolbars and option groups that forms are put together from, as small
 * functions that create or adjust a widget. Behaviour that must go on after the call is left in
 * signal connections or in event filters owned by the widget they serve: RowRule belongs to its
 * frame, DateLeave to its box. Grid::field makes a frame for the control and has the form or
 * richRow build the control inside it. OptionGroup keeps its buttons and codes in two lists
 * matched by position.
 */
#include "framework/vocabulary.h"

#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/formcore.h"
#include "framework/panels.h"
#include "framework/richtext.h"
#include "framework/typing.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

QGroupBox* Fram_new(QWidget* parent, const QString& name, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

namespace {

// Marks a widget that RowRule itself hid, so that one the form hid for its own reasons is not
// shown again with the box.
const char* const HiddenWithBox = "velmorHiddenWithBox";
const char* const RowWatched = "velmorRowWatched";

// A labelled row is shown only with its box: the label and what sits beside the box go when the
// box is hidden (a form that hides a field it does not use) and come back with it.
class RowRule final : public QObject {
public:
    RowRule(QGroupBox* frame, QFormLayout* layout) : QObject(frame), frame_(frame), layout_(layout)
    {
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        // LayoutRequest reaches the frame when its rows change, so rows added later are picked up
        // too. The ToParent events come when the box itself is shown or hidden, even inside a
        // window that is not on screen, where plain Show and Hide are not sent.
        if (watched == frame_ ? t == QEvent::Show || t == QEvent::LayoutRequest
                              : t == QEvent::ShowToParent || t == QEvent::HideToParent)
            follow();
        return false;
    }

private:
    void follow()
    {
        for (int row = 0; row < layout_->rowCount(); ++row) {
            QLayoutItem* label = layout_->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* field = layout_->itemAt(row, QFormLayout::FieldRole);
            if (!field)
                continue;
            QList<QWidget*> followers;
            if (label && label->widget())
                followers << label->widget();
            // A plain row holds the box itself; a row made by besideRow holds a layout whose first
            // widget is taken as the box and the rest as its followers.
            QWidget* box = field->widget();
            if (QLayout* beside = field->layout())
                for (int i = 0; i < beside->count(); ++i)
                    if (QWidget* w = beside->itemAt(i)->widget()) {
                        if (box)
                            followers << w;
                        else
                            box = w;
                    }
            if (!box)
                continue;
            if (!box->property(RowWatched).toBool()) {
                box->setProperty(RowWatched, true);
                box->installEventFilter(this);
            }
            // isHidden() is the box's own state; isVisible() would also be false while the window
            // or tab page around it is not showing.
            const bool shown = !box->isHidden();
            for (QWidget* w : followers) {
                if (!shown && !w->isHidden()) {
                    w->setProperty(HiddenWithBox, true);
                    w->hide();
                } else if (shown && w->property(HiddenWithBox).toBool()) {
                    w->setProperty(HiddenWithBox, false);
                    w->show();
                }
            }
        }
    }

    QGroupBox* frame_;
    QFormLayout* layout_;
};

} // namespace

QFormLayout* formLayoutOf(QGroupBox* frame)
{
    if (auto* l = qobject_cast<QFormLayout*>(frame->layout()))
        return l;
    // The frame must have no layout of another kind here, since Qt does not replace one already
    // set.
    auto* l = new QFormLayout(frame);
    l->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    l->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    new RowRule(frame, l);
    return l;
}

QBoxLayout* besideRow(QWidget* box)
{
    QLayout* own = box->parentWidget()->layout();
    auto* rows = qobject_cast<QFormLayout*>(own);
    if (!rows)
        return qobject_cast<QBoxLayout*>(own); // a row of controls already
    for (int row = 0; row < rows->rowCount(); ++row) {
        QLayoutItem* field = rows->itemAt(row, QFormLayout::FieldRole);
        if (!field)
            continue;
        if (auto* beside = qobject_cast<QBoxLayout*>(field->layout()); beside && beside->indexOf(box) >= 0)
            return beside;
        if (field->widget() != box)
            continue;
        // takeRow leaves the label and the box alive, where removeRow would delete them; the items
        // only wrap the widgets and are deleted here. The new row goes back at the same index, so
        // the order of the rows holds.
        const QFormLayout::TakeRowResult taken = rows->takeRow(row);
        QWidget* label = taken.labelItem ? taken.labelItem->widget() : nullptr;
        delete taken.labelItem;
        delete taken.fieldItem;
        auto* beside = new QHBoxLayout;
        beside->setContentsMargins(0, 0, 0, 0);
        beside->addWidget(box, 1);
        if (label)
            rows->insertRow(row, label, beside);
        else
            rows->insertRow(row, QString(), beside);
        return beside;
    }
    // The box is in no row of the form layout: the caller gets no row, and Beside_add then leaves
    // its control outside the layout.
    return nullptr;
}

QTextEdit* richRow(QGroupBox* frame, const QString& name, const QString& label)
{
    auto* t = new QTextEdit(frame);
    t->setObjectName(name);
    t->setAcceptRichText(true);
    Colr_fnd(t, normalColor());
    formLayoutOf(frame)->addRow(label, t);
    return t;
}

QGroupBox* Fram_add(QWidget* parent, const QString& name, const QString& caption, Lay lay)
{
    QGroupBox* g = Fram_new(parent, name, caption);
    layOut(g, lay);
    if (QLayout* l = parent->layout())
        l->addWidget(g);
    return g;
}

void layOut(QGroupBox* g, Lay lay)
{
    switch (lay) {
    case Lay::Stack:
        new QVBoxLayout(g);
        break;
    case Lay::Row:
        new QHBoxLayout(g);
        break;
    case Lay::Rows:
        // Through formLayoutOf, so that the frame gets its RowRule.
        formLayoutOf(g);
        break;
    case Lay::Grid:
        new QGridLayout(g);
        break;
    case Lay::None:
        break;
    }
}

QTextEdit* Rich_box(QWidget* parent, const QString& name, QToolBar* bar)
{
    auto* box = Ctrl_new<QTextEdit>(parent, name);
    box->setAcceptRichText(true);
    Colr_fnd(box, normalColor());
    keepCase(box);
    if (bar)
        Barr_rtf(bar, box);
    return box;
}

QLineEdit* Show_box(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLineEdit* Head_box(QLineEdit* box)
{
    // A text written into a box leaves its cursor, and so its view, at the text's end. A box
    // the user cannot type into is shown from its start by its form; this one he may type into.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->hasFocus())
            box->setCursorPosition(0);
    });
    return box;
}

namespace {
const char* const NarrowWidth = "velmorNarrowWidth";
}

QLineEdit* Hold_box(QLineEdit* box, const QString& text)
{
    // A line edit's own hint is seventeen x's inside its frame and margins.
    const int margins = box->sizeHint().width() - 17 * box->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    // With a hint of 150 pixels and an x of 7, margins is 150 - 119 = 31; a text 60 wide gives a
    // minimum of 91.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(text) + margins);
    return box;
}

QLineEdit* Narr_box(QLineEdit* box, int width)
{
    box->setProperty(NarrowWidth, width);
    Long_txt(box, width);
    return box;
}

int narrowWidth(const QLineEdit* box) { return box->property(NarrowWidth).toInt(); }

QLineEdit* Hide_box(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->hide();
    return box;
}

QLineEdit* Clav_box(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(16);
    // textEdited comes only from the user's edits: the setText below does not raise it again, and
    // a text set by the program keeps its case.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = Mayu_tec(text);
        if (upper != text) {
            // setText moves the cursor to the end. Typing "x" after the B of "ABCD" leaves the
            // cursor at 3 in "ABxCD"; without putting it back the next key would land after the D.
            const int at = box->cursorPosition();
            box->setText(upper);
            box->setCursorPosition(at);
        }
    });
    return box;
}

namespace {

// Runs the date (or time) check when the user leaves the box. Installed after the form's own
// filter, it runs first: the form's leave hooks see the completed value.
class DateLeave final : public QObject {
public:
    using Check = bool (*)(InputField&, const QString&);
    // Child of the box and so deleted with it. Each one built adds its own check, so a box should
    // be given to Fech_box or Hora_box once.
    DateLeave(QLineEdit* box, bool required, Check check = &Vali_fch) : QObject(box), required_(required), check_(check)
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A box being destroyed is a line edit no more: its last focus-out runs no check.
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && e->type() == QEvent::FocusOut && leftByUser(e) && !box->isReadOnly()) {
            LineField field(box);
            check_(field, required_ ? QStringLiteral("O") : QStringLiteral("N"));
        }
        return false;
    }

private:
    bool required_;
    Check check_;
};

} // namespace

QLineEdit* Fech_box(QLineEdit* box, bool required)
{
    Long_txt(box, 10);
    new DateLeave(box, required);
    return box;
}

QLineEdit* Hora_box(QLineEdit* box, bool required)
{
    Long_txt(box, 5);
    new DateLeave(box, required, &Vali_hor);
    return box;
}

QDate typedDate(const QLineEdit* box)
{
    // A date the box's check has written out: a short one not yet completed is none yet.
    const QString text = box->text();
    return text.contains(u'/') ? typedDay(text).value_or(QDate()) : QDate();
}

void growFrame(QWidget* frame)
{
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The frame must already be in its window: the search covers the layouts nested anywhere in
    // it. The last item is taken as the closing stretch, so the frame has to stand before it.
    for (QBoxLayout* l : frame->window()->findChildren<QBoxLayout*>())
        if (l->indexOf(frame) >= 0) {
            l->setStretchFactor(frame, 1);
            l->setStretch(l->count() - 1, 0);
        }
}

QWidget* Page_add(QTabWidget* tabs, const QString& name, const QString& caption)
{
    auto* p = new QWidget;
    p->setObjectName(name);
    new QVBoxLayout(p);
    tabs->addTab(p, caption);
    return p;
}

QToolBar* Tool_new(QWidget* parent, const QString& name, const QStringList& words,
                   const std::function<void(const QString& word)>& run)
{
    auto* bar = Ctrl_new<QToolBar>(parent, name);
    Arma_ico(bar, words);
    QObject::connect(bar, &QToolBar::actionTriggered, bar, [bar, run](QAction* a) {
        // The tag is set first, so `run` can already read it from the bar.
        setBarTag(bar, a->data().toString());
        run(a->data().toString());
    });
    return bar;
}

Grid::Grid(QWidget* parent) : parent_(parent)
{
    // The nearest form above the parent, or the parent itself. It may stay null for a grid of
    // frames and plain widgets; building a field through `control` then ends the program.
    for (QObject* p = parent; p && !form_; p = p->parent())
        form_ = qobject_cast<FormCore*>(p);
    // When the parent's own layout is a grid it is reused, so two Grids over it share their cells.
    grid_ = qobject_cast<QGridLayout*>(parent->layout());
    if (grid_)
        return;
    if (auto* box = qobject_cast<QBoxLayout*>(parent->layout())) {
        grid_ = new QGridLayout;
        box->addLayout(grid_);
    } else {
        grid_ = new QGridLayout(parent);
    }
}

namespace {

// "Nomb_trb" is framed in "Nomb_frm", "Fech_trb_cons" in "Fech_frm_cons".
QString frameOf(const QString& name)
{
    // Only the second part is replaced; a name without "_" comes back unchanged, and then frame
    // and control carry the same name.
    QStringList parts = name.split(QLatin1Char('_'));
    if (parts.size() > 1)
        parts[1] = QStringLiteral("frm");
    return parts.join(QLatin1Char('_'));
}

} // namespace

template <class W>
W* Grid::control(const QString& name, const QString& label, Cell at)
{
    if (!form_)
        qFatal("%s: a field needs a grid inside a form", qPrintable(name));
    QGroupBox* f = frame(frameOf(name), label, at.row, at.column, at.rows, at.columns);
    if constexpr (std::is_same_v<W, QLineEdit>)
        return form_->addText(f, name, QString());
    else if constexpr (std::is_same_v<W, QComboBox>)
        return form_->addCombo(f, name, QString());
    else if constexpr (std::is_same_v<W, QTextEdit>)
        return richRow(f, name, QString());
    else
        return form_->addDate(f, name, QString());
}

template <class W>
W* Grid::field(const QString& name, const QString& label, Cell at)
{
    return control<W>(name, label, at);
}

// The template bodies are in this .cpp, so other sources can link only to the kinds instantiated
// here; a new kind needs a branch in `control` and a line here.
template QLineEdit* Grid::field<QLineEdit>(const QString&, const QString&, Cell);
template QComboBox* Grid::field<QComboBox>(const QString&, const QString&, Cell);
template QDateEdit* Grid::field<QDateEdit>(const QString&, const QString&, Cell);
template QTextEdit* Grid::field<QTextEdit>(const QString&, const QString&, Cell);

QGroupBox* Grid::frame(const QString& name, const QString& caption, int row, int column, int rows, int columns, Lay lay)
{
    QGroupBox* g = Fram_new(parent_, name, caption);
    layOut(g, lay);
    place(g, row, column, rows, columns);
    return g;
}

QGroupBox* Grid::frame(const QString& name, const QString& caption, Cell at, Lay lay)
{
    return frame(name, caption, at.row, at.column, at.rows, at.columns, lay);
}

void Grid::place(QWidget* w, int row, int column, int rows, int columns)
{
    grid_->addWidget(w, row, column, rows, columns);
}

void Grid::stretch(int column) { grid_->setColumnStretch(column, 1); }

void Grid::stretchRow(int row) { grid_->setRowStretch(row, 1); }

QLayout* rowLayout(QGroupBox* frame)
{
    // A layout of any kind is kept: in a frame made with Lay::Stack, Row_add puts its controls one
    // under the other.
    if (QLayout* l = frame->layout())
        return l;
    return new QHBoxLayout(frame);
}

OptionGroup::OptionGroup(QWidget* parent, const QString& name, const QString& caption,
                         std::initializer_list<Option> options)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
    for (const Option& o : options)
        add(o.name, o.caption, o.code);
}

QRadioButton* OptionGroup::button(const QString& code) const
{
    const qsizetype i = codes_.indexOf(code);
    return i < 0 ? nullptr : buttons_[i];
}

void OptionGroup::onChange(const std::function<void(const QString& code)>& changed)
{
    // Only the buttons already added are connected, so call it after the last `add`.
    for (qsizetype i = 0; i < buttons_.size(); ++i)
        QObject::connect(buttons_[i], &QRadioButton::toggled, this, [changed, code = codes_[i]](bool on) {
            // A change of choice toggles two buttons, one off and one on; passing on only the
            // second runs `changed` once.
            if (on)
                changed(code);
        });
}

QRadioButton* OptionGroup::add(const QString& name, const QString& caption, const QString& code)
{
    auto* r = Row_add<QRadioButton>(this, name, caption);
    if (!buttons_.isEmpty())
        QWidget::setTabOrder(buttons_.last(), r);
    // Both lists grow together, since a button and its code are found by the same index.
    buttons_.append(r);
    codes_.append(code);
    return r;
}

void OptionGroup::setCode(const QString& code)
{
    // With buttons A and B in that order, going from A to B unchecks A first and then checks B.
    // Going from B to A checks A while B still is, but code() takes the first checked button, so
    // an onChange callback already reads A. A button already in the right state is skipped, so
    // setting the current code again runs no callback.
    for (int i = 0; i < buttons_.size(); ++i) {
        QRadioButton* r = buttons_[i];
        const bool on = codes_[i] == code;
        if (r->isChecked() == on)
            continue;
        // Unchecking the checked one needs the exclusivity off for a moment.
        r->setAutoExclusive(false);
        r->setChecked(on);
        r->setAutoExclusive(true);
    }
}

QString OptionGroup::code() const
{
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return codes_[i];
    return QString();
}

} // namespace velmor
