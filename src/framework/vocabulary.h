#pragma once

// The small vocabulary forms are written in: action words, named frames laid out in a grid,
// rows of controls in a frame, and option groups bound to a code.
#include "framework/actions.h"
#include "framework/datebox.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLatin1String>
#include <QLayout>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QDate;
class QFormLayout;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

class FormCore;
class Record;

// A named frame: a group box with its objectName and caption.
QGroupBox* Fram_new(QWidget* parent, const QString& name, const QString& caption);

// How a frame lays out what is added to it: stacked, side by side, labelled rows, a grid
// (see Grid), or not yet (the form lays it out itself).
enum class Lay { Stack, Row, Rows, Grid, None };
// A named frame with its layout, added to the parent's layout when it has one: the one way to
// make a frame outside a Grid.
QGroupBox* Fram_add(QWidget* parent, const QString& name, const QString& caption, Lay lay = Lay::Stack);
// Gives the frame the layout `lay` names.
void layOut(QGroupBox* frame, Lay lay);

// A control of kind W named `name`, built on the parent and added to the parent's layout when it
// has one (list views, tab bars, text areas, combos: what is built from its parent alone). With a
// caption, W is a control that shows one (a label, a push, check or radio button) and is built
// with it.
template <class W>
W* Ctrl_new(QWidget* parent, const QString& name)
{
    auto* w = Ctrl_make<W>(parent);
    w->setObjectName(name);
    if (QLayout* l = parent->layout())
        l->addWidget(w);
    return w;
}
template <class W>
W* Ctrl_new(QWidget* parent, const QString& name, const QString& caption)
{
    auto* w = new W(caption, parent);
    w->setObjectName(name);
    if (QLayout* l = parent->layout())
        l->addWidget(w);
    return w;
}

// A rich text box in the parent's layout: it takes rich text and keeps the case typed (notes,
// details). With a bar, that bar is its hidden text-format bar (Barr_rtf).
QTextEdit* Rich_box(QWidget* parent, const QString& name, QToolBar* bar = nullptr);

// A text box only shown: the program fills it, the user can neither type into it nor land on it
// (a name beside its code, a count). Its form shows a text longer than the box from its start.
QLineEdit* Show_box(QLineEdit* box);
// A box the program fills and the user may type into shows a text longer than itself from its
// start, as a name reads, while he is not in it.
QLineEdit* Head_box(QLineEdit* box);

// A box at least as wide as `text` shown in it, whatever room its frame's grid would give it.
QLineEdit* Hold_box(QLineEdit* box, const QString& text);

// A box that holds fewer characters than its column by design (a two-figure order in a smallint):
// the record binding it keeps the width.
QLineEdit* Narr_box(QLineEdit* box, int width);
// The declared width of Narr_box (0 when none).
int narrowWidth(const QLineEdit* box);

// A text box that holds a value for the form's own procedures and is never shown (a search's
// code, a statement, a record's key given by the opener): named, hidden, in no layout.
QLineEdit* Hide_box(QWidget* parent, const QString& name);
// The same for a control of another kind (a combo of codes the form keeps to itself).
template <class W>
W* Hide_box(QWidget* parent, const QString& name)
{
    auto* w = Ctrl_make<W>(parent);
    w->setObjectName(name);
    w->hide();
    return w;
}

// A password box, in any window: shown as "*", sixteen characters, and every letter typed or
// pasted upper case, as passwords are held; what it holds goes to the server through Norm_txt.
QLineEdit* Clav_box(QLineEdit* box);

// A date typed in a text box as dd/mm/yyyy: ten characters, completed from today and checked
// when the user leaves it (Vali_fch: "Fecha Incorrecta !!"); empty is valid unless required.
inline const QString DateShape = QStringLiteral("dd/MM/yyyy");
QLineEdit* Fech_box(QLineEdit* box, bool required = false);
// A time typed in a text box as HH:mm: five characters, completed ("8" is 08:00, "830" 08:30) and
// checked when the user leaves it (Vali_hor: "Hora Incorrecta !!"); empty is valid unless required.
QLineEdit* Hora_box(QLineEdit* box, bool required = false);
// The date the box holds (invalid when empty or when it does not read).
QDate typedDate(const QLineEdit* box);

// The frame takes the room its window has left in the box that holds it (a listing's list frame):
// it grows with the window, the closing stretch of the box does not.
void growFrame(QWidget* frame);

// A page of the tabs, named, its controls stacked (Ctrl_new adds to it).
QWidget* Page_add(QTabWidget* tabs, const QString& name, const QString& caption);

// A toolbar of the form's own (list tools): named, its buttons the words' images, added to the
// parent's layout when it has one. A click keeps the word as the bar's Tag, then runs `run`.
QToolBar* Tool_new(QWidget* parent, const QString& name, const QStringList& words,
                   const std::function<void(const QString& word)>& run);

// A cell of a grid, spanning rows and columns when told.
struct Cell {
    int row = 0, column = 0, rows = 1, columns = 1;
};

// Frames placed in a grid over a parent: the Datos frame, a tab page, any frame (a parent with a
// box layout takes the grid as its next item).
class Grid {
public:
    explicit Grid(QWidget* parent);
    // A field alone in a frame captioned with its label, at the cell: the frame is named after the
    // control ("Nomb_trb" in "Nomb_frm", "Fech_trb_cons" in "Fech_frm_cons"). W is a text box,
    // a combo, a date box or a rich text box. Bound to the record's column, the label names it in a refusal
    // unless `caption` does.
    template <class W>
    W* field(Record& record, const QString& name, const QString& label, const QString& column, Cell at, int flags = 0,
             const QString& caption = {});
    // The same field unbound.
    template <class W>
    W* field(const QString& name, const QString& label, Cell at);
    // A new named frame at the cell; it spans rows and columns when told, and lays out what is
    // added to it as `lay` says (see Fram_add).
    QGroupBox* frame(const QString& name, const QString& caption, int row, int column, int rows = 1, int columns = 1,
                     Lay lay = Lay::None);
    QGroupBox* frame(const QString& name, const QString& caption, Cell at, Lay lay);
    // A control of kind W, named, at the cell (see Ctrl_new).
    template <class W>
    W* add(const QString& name, int row, int column, int rows = 1, int columns = 1)
    {
        auto* w = Ctrl_make<W>(parent_);
        w->setObjectName(name);
        place(w, row, column, rows, columns);
        return w;
    }
    // A control that shows a caption (a label, a push button), named, at the cell.
    template <class W>
    W* add(const QString& name, const QString& caption, int row, int column, int rows = 1, int columns = 1)
    {
        auto* w = new W(caption, parent_);
        w->setObjectName(name);
        place(w, row, column, rows, columns);
        return w;
    }
    // Any widget of the form's own at the cell.
    template <class W>
    W* put(W* w, int row, int column, int rows = 1, int columns = 1)
    {
        place(w, row, column, rows, columns);
        return w;
    }

    // The column takes the room left over.
    void stretch(int column);
    // The row takes the room left over, the others keep their height; it does while its
    // controls are hidden too.
    void stretchRow(int row);

private:
    void place(QWidget* w, int row, int column, int rows, int columns);
    template <class W>
    W* control(const QString& name, const QString& label, Cell at);
    QWidget* parent_;
    FormCore* form_ = nullptr;
    QGridLayout* grid_;
};

// A control of kind W in a row of the frame (its controls side by side, the frame's layout
// made a row on first use). W is built from (caption, parent): check boxes, radio and push
// buttons, labels.
QLayout* rowLayout(QGroupBox* frame);
// The frame's labelled rows (made on first use).
QFormLayout* formLayoutOf(QGroupBox* frame);
// A rich text box in a labelled row of the frame (Form::addRich, a rich Grid::field).
QTextEdit* richRow(QGroupBox* frame, const QString& name, const QString& label);
// The row of a box in its frame's labelled rows, made a row of controls side by side on first
// use: what acts on the box sits beside it, and the row is shown only with the box.
QBoxLayout* besideRow(QWidget* box);
// A control of kind W named `name` beside a box in its labelled row (an image button that acts
// on the box).
template <class W>
W* Beside_add(QWidget* box, const QString& name)
{
    auto* w = new W(box->parentWidget());
    w->setObjectName(name);
    if (QBoxLayout* row = besideRow(box))
        row->addWidget(w);
    return w;
}
template <class W>
W* Row_add(QGroupBox* frame, const QString& name, const QString& caption)
{
    auto* w = new W(caption, frame);
    w->setObjectName(name);
    rowLayout(frame)->addWidget(w);
    return w;
}

// A frame of radio buttons, each standing for a code: the group shows a code by checking its
// button (none for a code no button has) and gives the code of the checked one. The tab order
// runs through the buttons as they were added.
class OptionGroup : public QGroupBox {
public:
    // One button: its name, its caption and the code it stands for.
    struct Option {
        QString name, caption, code;
    };
    OptionGroup(QWidget* parent, const QString& name, const QString& caption,
                std::initializer_list<Option> options = {});
    QRadioButton* add(const QString& name, const QString& caption, const QString& code);
    // The button standing for the code (null when none does).
    QRadioButton* button(const QString& code) const;
    // Runs with the code of a button when the user or the program checks it.
    void onChange(const std::function<void(const QString& code)>& changed);
    void setCode(const QString& code);
    QString code() const; // "" when none is checked
    const QList<QRadioButton*>& buttons() const { return buttons_; }

private:
    QList<QRadioButton*> buttons_;
    QStringList codes_;
};

// A control of kind W named `name` in a row or column nested in a widget's own layout (the lists'
// row of a frame stacked in a column), built on that widget and taking `stretch` of the row.
template <class W>
W* Ctrl_lay(QBoxLayout* row, const QString& name, int stretch = 0)
{
    auto* w = Ctrl_make<W>(row->parentWidget());
    w->setObjectName(name);
    row->addWidget(w, stretch);
    return w;
}

} // namespace velmor
