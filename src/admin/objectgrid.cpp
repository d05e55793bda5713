/*
 * Lists the controls of a form with their current properties and lets the user override some of
 * them for one process and user code. fill reads the live widgets first and then lays the stored
 * PROCESOS_OBJE values over them; a bold cell is an override, and that font is the only mark of
 * it. Typing goes through keyPressEvent, which changes text and mark together. To save, unfit must
 * be asked first, since writeOverrides does not check lengths or ranges itself, and deleteStored
 * clears the old rows because writeOverrides only inserts.
 */
#include "admin/objectgrid.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/convert.h"
#include "framework/listviews.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <limits>

namespace velmor {

namespace {

// The headings must stand in the order of the grid's column numbers; the first two, without a
// title, hold the key and the array index.
const QString Format = QStringLiteral("||<Objeto       |<Tipo|<Contenedor|<Caption      |^Vis. |^Enb.|^Stp.|^Tab.|"
                                      ">Left    |>Top       |>Ancho |>Alto    |<Format String       ");

// The stored columns of the editable grid columns, in grid order.
const char* const StoredColumn[] = {"capt_pco", "visi_pco", "enab_pco", "tabs_pco", "tabi_pco",
                                    "left_pco", "tops_pco", "widt_pco", "heig_pco", "fstr_pco"};
// The longest caption, format string and object key, in characters, that unfit lets through.
constexpr int CaptionWidth = 64;
constexpr int FormatWidth = 255;
constexpr int ObjectWidth = 16;

// The form in which the grid shows a yes/no property; writeOverrides turns "S" into 1.
QString yesNo(bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); }

// "Name(2)" is member 2 of the control array Name.
void splitName(const QString& objectName, QString& name, QString& index)
{
    name = objectName;
    index.clear();
    const int open = objectName.indexOf(QLatin1Char('('));
    // "Text1(2)" has its bracket at 5 and 8 characters, so the index is the 8 - 5 - 2 = 1
    // character after the bracket: "2". A name that begins with the bracket stays whole.
    if (open > 0 && objectName.endsWith(QLatin1Char(')'))) {
        name = objectName.left(open);
        index = objectName.mid(open + 1, objectName.size() - open - 2);
    }
}

bool isInternal(const QWidget* w)
{
    // Qt names its own helper widgets with "qt_"; a widget without a name could not be matched to
    // a stored row.
    return w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"));
}

// A widget that is part of another control (the line of a combo box, a list's viewport) or of
// the frame around the form is not a control of its own.
bool insideControl(const QWidget* w, const QWidget* form)
{
    // The climb starts at the parent, so a combo box itself is kept while the line inside it is
    // not.
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QMenuBar*>(p)
            || qobject_cast<const QToolBar*>(p))
            return true;
    return false;
}

// Leaves out bars, menus, separator lines and pictures. `name` comes without its array index, so
// the members of a control array are judged by the same name.
bool passedOver(const QWidget* w, const QString& name)
{
    if (QStringLiteral("COMM_BAR,COMM_MEN,").contains(name.toUpper() + QLatin1Char(',')))
        return true;
    if (name.contains(QLatin1String("_bar")))
        return true;
    if (qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w))
        return true;
    if (auto* f = qobject_cast<const QFrame*>(w);
        f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine))
        return true; // a line
    if (auto* l = qobject_cast<const QLabel*>(w); l && !l->pixmap().isNull())
        return true; // an image
    return false;
}

QString containerOf(const QWidget* w, const QWidget* form)
{
    // Internal parents are climbed past: a control on a scroll area's "qt_" viewport is shown
    // under the nearest named parent. The form is accepted whatever its name.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == form || !isInternal(p))
            return p->objectName().toUpper();
    return form->objectName().toUpper();
}

QString captionOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return QString();
}

// The place of each control in the form's tab order (what the TabIndex property plays).
QHash<const QWidget*, int> tabOrder(QWidget* form)
{
    QHash<const QWidget*, int> order;
    int n = 0;
    // The focus chain is a ring, so the walk ends on coming back to the form or to a widget
    // already counted. It also counts widgets that fill leaves out, so the numbers shown can have
    // gaps.
    for (QWidget* w = form->nextInFocusChain(); w && w != form && !order.contains(w); w = w->nextInFocusChain())
        order.insert(w, n++);
    return order;
}

// A typed number as the integer columns take it; false when it does not fit.
bool wholeNumber(const QString& text, QString& literal)
{
    literal = Lite_num(text);
    // Compared as Decimal because a number too large for an int could not be tested as one:
    // 2147483647 passes, 2147483648 does not. `literal` is set in both cases.
    const Decimal d = Decimal::read(literal);
    return !(d < Decimal(std::numeric_limits<int>::min())) && !(Decimal(std::numeric_limits<int>::max()) < d);
}

} // namespace

ObjectGrid::ObjectGrid(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("Obje_hoj"));
    // The table's own editor stays off so that keys reach keyPressEvent, which also sets the
    // override mark.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    Form_hoj(this, Format);
}

QString ObjectGrid::text(int row, int column) const { return cellText(this, row, column); }

void ObjectGrid::setText(int row, int column, const QString& t)
{
    // An existing item is changed in place, as a new one would lose the bold font that marks an
    // override.
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        setCell(this, row, column, t);
        return;
    }
    it->setText(t);
    it->setData(CellRole::Value, t);
}

bool ObjectGrid::isOverride(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it && it->font().bold();
}

void ObjectGrid::setOverride(int row, int column, bool on)
{
    // The mark lives in the item's font, so an empty cell needs an item first.
    if (!item(row, column))
        setCell(this, row, column, QString());
    QTableWidgetItem* it = item(row, column);
    QFont f = it->font();
    f.setBold(on);
    it->setFont(f);
}

void ObjectGrid::addRow(const QStringList& cells)
{
    const int row = rowCount();
    setRowCount(row + 1);
    // Missing cells are filled with blanks, so a short list such as the "ME" row is enough.
    for (int c = 0; c < columnCount(); ++c)
        setCell(this, row, c, c < cells.size() ? cells[c] : QString());
}

void ObjectGrid::fill(QWidget* form, const QString& process, const QString& codeLiteral)
{
    setRowCount(0);
    Form_hoj(this, Format);
    ui().processEvents();
    if (!form)
        return;

    // Taken once for the whole form, before the loop, since each control only needs its place in
    // it.
    const QHash<const QWidget*, int> order = tabOrder(form);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (isInternal(w) || insideControl(w, form))
            continue;
        QString name, index;
        splitName(w->objectName(), name, index);
        if (passedOver(w, name))
            continue;
        const QString key = name.toUpper();
        QStringList cells(FormatString + 1);
        cells[Key] = key;
        cells[Index] = index;
        cells[Object] = index.isEmpty() ? key : key + QLatin1Char('(') + index + QLatin1Char(')');
        cells[Container] = containerOf(w, form);
        cells[Caption] = captionOf(w);
        // isHidden() is the control's own setting; isVisible() would say no for all of them while
        // the form is not shown.
        cells[Visible] = yesNo(!w->isHidden());
        // This attribute is set when the control itself was disabled, not when it is merely inside
        // a disabled parent.
        cells[Enabled] = yesNo(!w->testAttribute(Qt::WA_ForceDisabled));
        // A control that takes no focus leaves both tab cells blank. For the others a TabIndex
        // property, where set, goes before the place in the focus chain.
        if (w->focusPolicy() != Qt::NoFocus) {
            cells[TabStop] = yesNo(w->focusPolicy() & Qt::TabFocus);
            const QVariant tab = w->property("TabIndex");
            cells[TabIndex] = QString::number(tab.isValid() ? tab.toInt() : order.value(w));
        }
        // The position is relative to the direct parent widget, which may be an internal one that
        // the container column does not name.
        cells[Left] = QString::number(pxToTwips(w->x()));
        cells[Top] = QString::number(pxToTwips(w->y()));
        cells[Width] = QString::number(pxToTwips(w->width()));
        cells[Height] = QString::number(pxToTwips(w->height()));
        if (qobject_cast<QTableWidget*>(w))
            cells[FormatString] = w->property("FormatString").toString();
        addRow(cells);
    }
    // Must be added before the stored rows are read, or a stored row for "ME" would find no place.
    // Its property cells start blank.
    addRow({QStringLiteral("ME"), QString(), QStringLiteral("ME")});

    // `codeLiteral` enters the statement as it stands and must already be a literal, while
    // `process` is quoted here.
    Recordset rs =
        Abre_rst(QStringLiteral("select obje_pco, capt_pco, visi_pco, enab_pco, tabs_pco, tabi_pco, left_pco, "
                                "tops_pco, widt_pco, heig_pco, fstr_pco from [PROCESOS_OBJE] "
                                "where upper(proc_pco) = upper(%1) and usua_pco = %2")
                     .arg(Lite_txt(process), codeLiteral));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString object = rs.text(0).trimmed().toUpper();
        int row = -1;
        // Keys carry no array index, so the stored row of a control array lands on its first
        // member in the grid; the others keep the form's values.
        for (int r = 0; r < rowCount() && row < 0; ++r)
            if (text(r, Key) == object)
                row = r;
        if (row < 0)
            continue; // a control the form no longer has
        for (int c = FirstEditable; c <= LastEditable; ++c) {
            // Field 0 is the object's name, so Caption, the first editable column, reads field 1.
            // The select list, StoredColumn and the grid's columns must keep the same order.
            const int field = c - FirstEditable + 1;
            // Null means the property is not overridden: the form's value stays, unmarked.
            if (rs.isNull(field))
                continue;
            QString value;
            // The order of the tests matters: Caption also lies below TabStop and must be taken
            // out before the yes/no columns.
            if (c == Caption || c == FormatString)
                value = rs.text(field);
            else if (c <= TabStop)
                value = yesNo(rs.field(field).toInt() == 1);
            else
                value = QString::number(rs.field(field).toLongLong());
            setText(row, c, value);
            setOverride(row, c, true);
        }
    }

    setCurrentCell(0, Object);
    Orde_hoj(this);
}

void ObjectGrid::keyPressEvent(QKeyEvent* e)
{
    const int row = currentRow();
    const int column = currentColumn();
    if (row < 0 || column < FirstEditable || column > LastEditable) {
        QTableWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    // Shortens the text without touching the mark, so an unmarked cell changed this way is still
    // not saved.
    case Qt::Key_Backspace: {
        QString t = text(row, column);
        if (!t.isEmpty()) {
            t.chop(1);
            setText(row, column, t);
        }
        return;
    }
    // The mark stays, but an empty cell is skipped on saving, which is how an override is dropped.
    case Qt::Key_Delete:
        setText(row, column, QString());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter takes the shown value as an override without retyping it, or releases one while
        // its text stays on view.
        setOverride(row, column, !isOverride(row, column));
        return;
    default:
        break;
    }
    // Every printable character is taken, the Spanish letters included; control characters and
    // shortcuts keep their usual meaning.
    const QString typed = e->text();
    if (typed.size() != 1 || !typed.at(0).isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QTableWidget::keyPressEvent(e);
        return;
    }
    // The first character typed in an unmarked cell replaces the form's value and later ones are
    // appended: over 120, typing 9 and then 5 gives 9 and then 95.
    const QString before = isOverride(row, column) ? text(row, column) : QString();
    setText(row, column, before + typed);
    setOverride(row, column, true);
}

bool ObjectGrid::hasOverrides() const
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = FirstEditable; c <= LastEditable; ++c)
            if (isOverride(r, c) && !text(r, c).isEmpty())
                return true;
    return false;
}

QString ObjectGrid::unfit() const
{
    // Returns the reason for the first misfit found, or an empty text when all overrides can be
    // stored.
    for (int r = 0; r < rowCount(); ++r) {
        bool marked = false;
        for (int c = FirstEditable; c <= LastEditable; ++c) {
            if (!isOverride(r, c) || text(r, c).isEmpty())
                continue;
            marked = true;
            const QString t = text(r, c);
            QString literal;
            if ((c == Caption && t.size() > CaptionWidth) || (c == FormatString && t.size() > FormatWidth))
                return QStringLiteral("El Valor de %1 para %2 Excede los %3 Caracteres Admitidos !!")
                    .arg(horizontalHeaderItem(c)->text(), text(r, Object),
                         QString::number(c == Caption ? CaptionWidth : FormatWidth));
            // Relies on TabIndex to Height being neighbouring columns, the ones stored as
            // integers.
            if (c >= TabIndex && c <= Height && !wholeNumber(t, literal))
                return QStringLiteral("El Valor de %1 para %2 Está Fuera de Rango !!")
                    .arg(horizontalHeaderItem(c)->text(), text(r, Object));
        }
        // A long name matters only when the row has something to store, so untouched controls are
        // not refused for it.
        if (marked && text(r, Key).size() > ObjectWidth)
            return QStringLiteral("El Nombre del Objeto %1 Excede los %2 Caracteres, No Admite Modificaciones !!")
                .arg(text(r, Key), QString::number(ObjectWidth));
    }
    return QString();
}

bool ObjectGrid::deleteStored(const QString& process, const QString& codeLiteral)
{
    return Elim_sql(QStringLiteral("delete from [PROCESOS_OBJE] where upper(proc_pco) = upper(%1) and usua_pco = %2")
                        .arg(Lite_txt(process), codeLiteral));
}

bool ObjectGrid::writeOverrides(const QString& process, const QString& codeLiteral) const
{
    // The members of a control array share one row: a lower member's value wins.
    QStringList objects;
    // Holds literals by object key and then by grid column. The hash has no order of its own, so
    // `objects` remembers the order in which keys were first met.
    QHash<QString, QMap<int, QString>> values;
    for (int r = 0; r < rowCount(); ++r) {
        const QString object = text(r, Key);
        for (int c = FirstEditable; c <= LastEditable; ++c) {
            const QString t = text(r, c);
            if (t.isEmpty() || !isOverride(r, c))
                continue;
            if (!values.contains(object))
                objects << object;
            QString literal;
            // Captions are stored with the first character as typed and the rest in lower case:
            // "GUARDAR" becomes "Guardar".
            if (c == Caption)
                literal = Lite_txt(t.left(1) + t.mid(1).toLower());
            else if (c <= TabStop)
                literal = t == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("0");
            else if (c == FormatString)
                literal = Lite_txt(t);
            else
                wholeNumber(t, literal);
            // Array members have the same key, so a later row replaces the literal of an earlier
            // one, but only in the columns it overrides itself.
            values[object][c] = literal;
        }
    }
    for (const QString& object : objects) {
        QStringList columns{QStringLiteral("proc_pco"), QStringLiteral("obje_pco"), QStringLiteral("usua_pco")};
        QStringList literals{Lite_txt(process), Lite_txt(object), codeLiteral};
        const QMap<int, QString>& v = values[object];
        // Only overridden columns are named in the insert. The column number less FirstEditable
        // picks the stored name: Visible is 1 past Caption and gives visi_pco.
        for (auto it = v.constBegin(); it != v.constEnd(); ++it) {
            columns << QString::fromLatin1(StoredColumn[it.key() - FirstEditable]);
            literals << it.value();
        }
        // The first insert that fails ends the saving; those before it have already been sent.
        if (!Grab_sql(QStringLiteral("insert into [PROCESOS_OBJE] (%1) values (%2)")
                          .arg(columns.join(QStringLiteral(", ")), literals.join(QStringLiteral(", ")))))
            return false;
    }
    return true;
}

} // namespace velmor
