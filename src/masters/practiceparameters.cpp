/*
 * Edits the result parameters of one practice and the abbreviated values that belong to them. The
 * list's items hold the data: the boxes under the tab strip show the current item and copy each
 * change back into it, and saving reads the items, not the boxes. The value grid ties a row to its
 * parameter by the parameter's position in the list, counted from 1, not by its stored number.
 * load fills both, refusal checks what they hold, and save numbers the parameters, runs the
 * statements and puts the numbers back into the list.
 */
#include "masters/practiceparameters.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The list's columns: the name, the four normal limits, the six texts, display order and short name.
constexpr int NameColumn = 1, FirstRange = 2, FirstText = 6, OrderColumn = 12, ShortColumn = 13;
// The value grid's columns.
constexpr int OwnerColumn = 0, AbbreviationColumn = 1, TextColumn = 2;
// Blank rows that load adds after the stored ones, in the list and in the value grid alike; new
// entries are typed there. They also mean that the list has a first item even for a practice
// without parameters.
constexpr int FreeRows = 16;
// The parts under the strip share one height, so that the card keeps its size whichever is shown.
constexpr int PartHeight = 2700, RowHeight = 240;
// Used for display alone: a limit is shown with two decimals, while its exact value is kept in the
// item's Value role.
const QString RangeMask = QStringLiteral("########0.00");

// The key carries the stored number, as "#12" for 12, and is empty for a row not saved yet.
// itemNumber undoes this: it cuts the first character and reads the rest, so "#12" gives 12 and an
// empty key gives 0.
QString itemKey(int number) { return number > 0 ? QStringLiteral("#") + QString::number(number) : QString(); }
int itemNumber(const QTreeWidgetItem* item) { return item->data(0, CellRole::Key).toString().mid(1).toInt(); }

// Reads the exact value and not the masked text. No value means that the parameter has no such
// limit, which is different from a limit of 0.
std::optional<Decimal> rangeOf(const QTreeWidgetItem* item, int column)
{
    const QVariant v = item->data(column, CellRole::Value);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return Decimal::fromVariant(v);
}

QLabel* label(QWidget* parent, const QString& caption) { return new QLabel(caption, parent); }

} // namespace

// The tab is the QObject parent, so this object goes when the tab does. A tab without a box layout
// gets a horizontal one, with the list on the left and the editing part on the right.
PracticeParameters::PracticeParameters(Form& form, QWidget* tab) : QObject(tab)
{
    auto* row = qobject_cast<QBoxLayout*>(tab->layout());
    if (!row)
        row = new QHBoxLayout(tab);

    Dete_lvw = Ctrl_new<QTreeWidget>(tab, QStringLiteral("Dete_lvw"));
    // setStretchFactor finds only a widget that the layout already holds, so it has to follow the
    // creation of the list. With 1 here and 2 for Text_frm, spare width is shared one to two.
    row->setStretchFactor(Dete_lvw, 1);
    // The thirteen bars make fourteen columns, 0 to 13, which must agree with the column
    // constants: the last one is ShortColumn. Only the name has a caption; the columns after it
    // carry the rest of the parameter.
    Cols_lvw(Dete_lvw, QStringLiteral("|<Nombre") + QString(88, QLatin1Char(' ')) + QString(12, QLatin1Char('|')));
    Dete_lvw->setSelectionMode(QAbstractItemView::SingleSelection);
    // Wide enough for the name column, the scroll bar and the frame on both sides; the data
    // columns to the right of the name are not counted.
    Dete_lvw->setMinimumWidth(Dete_lvw->columnWidth(NameColumn) + Dete_lvw->verticalScrollBar()->sizeHint().width()
                              + 2 * Dete_lvw->frameWidth());

    Text_frm = Fram_new(tab, QStringLiteral("Text_frm"), QString());
    row->addWidget(Text_frm, 2);
    auto* stack = new QVBoxLayout(Text_frm);
    Textos = Ctrl_new<QTabBar>(Text_frm, QStringLiteral("Textos"));
    const QStringList captions{QStringLiteral("General"),          QStringLiteral("Abreviaturas"),
                               QStringLiteral("Valores Normales"), QStringLiteral("Texto Superior"),
                               QStringLiteral("Texto Derecho"),    QStringLiteral("Texto Inferior")};
    // Each tab carries one letter as its data. The letters, the captions and parts_ further down
    // all follow the same order, so a new tab has to be added to all three.
    for (int i = 0; i < captions.size(); ++i) {
        Textos->addTab(captions[i]);
        Textos->setTabData(i, QString(QStringLiteral("GAVSDI").at(i)));
    }

    const auto textName = [](int index) { return QStringLiteral("Text_trb(%1)").arg(index); };
    // Sets up one of the six text boxes. The index is at once the number in the box's name and its
    // column in the list, and less FirstText it is the slot in texts_: box 8 takes slot 2.
    auto textBox = [this](QTextEdit* t, int index) {
        // Plain text as typed: letters keep their case and Enter breaks the line.
        t->setAcceptRichText(false);
        t->setTabChangesFocus(true);
        keepCase(t);
        Colr_fnd(t, normalColor());
        texts_[size_t(index - FirstText)] = t;
        // textChanged also fires when the program sets the text, unlike the textEdited of the two
        // line edits below; showing_ keeps such changes from being copied.
        connect(t, &QTextEdit::textChanged, this, [this, t, index] { copyToItem(index, t->toPlainText()); });
        return t;
    };

    Gene_frm = Fram_new(Text_frm, QStringLiteral("Gene_frm"), QString());
    Gene_frm->setFixedHeight(twipsToPx(PartHeight));
    stack->addWidget(Gene_frm);
    Abre_trb = Long_box(form.addText(Gene_frm, QStringLiteral("Abre_trb"), QStringLiteral("Nomb. Abrev.")),
                        QStringLiteral("PRACTICA_PARA"), QStringLiteral("abre_prc"));
    Oexh_trb = Narr_box(form.addText(Gene_frm, QStringLiteral("Oexh_trb"), QStringLiteral("O.Exh.")), 3);
    Oexh_trb->setAlignment(Qt::AlignRight);
    connect(Abre_trb, &QLineEdit::textEdited, this, [this](const QString& t) { copyToItem(ShortColumn, t); });
    connect(Oexh_trb, &QLineEdit::textEdited, this, [this](const QString& t) { copyToItem(OrderColumn, t); });

    Abre_hoj = Ctrl_new<QTableWidget>(Text_frm, QStringLiteral("Abre_hoj"));
    Form_hoj(Abre_hoj, QStringLiteral("|Abr.|<Texto") + QString(55, QLatin1Char(' ')));
    Abre_hoj->verticalHeader()->hide();
    Abre_hoj->verticalHeader()->setDefaultSectionSize(twipsToPx(RowHeight));
    Abre_hoj->setFixedHeight(twipsToPx(PartHeight));
    sheet_ = new Sheet(Abre_hoj);
    sheet_->setColumn(AbbreviationColumn,
                      {SheetColumn::Text, Long_col(QStringLiteral("PRACTICA_PAAB"), QStringLiteral("abre_prb")), {}});
    sheet_->setColumn(TextColumn,
                      {SheetColumn::Text, Long_col(QStringLiteral("PRACTICA_PAAB"), QStringLiteral("nomb_prb")), {}});
    // Runs before the cell handles the key; true means the key is used up, false lets it go on.
    // The sheet counts its lines from 1 and the table its rows from 0, hence the + 1.
    sheet_->onKey([this](QKeyEvent* k) {
        const int r = Abre_hoj->currentRow() + 1;
        const int c = Abre_hoj->currentColumn();
        if (!Abre_hoj->isEnabled() || r < 1 || r > sheet_->lines() || (c != AbbreviationColumn && c != TextColumn))
            return false;
        if (k->key() == Qt::Key_Delete && c == AbbreviationColumn) {
            // The row is free again, for whichever parameter is shown.
            for (int col = OwnerColumn; col <= TextColumn; ++col)
                sheet_->setText(r, col, QString());
            return true;
        }
        // A free row takes the selected parameter; a used one stays with its own.
        const QString typed = k->text();
        // The owner is set before the typed letter reaches the cell. With the third parameter
        // selected, typing into a free row writes 3 into its owner column; with none selected the
        // row stays without an owner.
        if (typed.size() == 1 && typeable(typed.at(0)) && sheet_->isBlank(r, OwnerColumn) && selectedPosition() > 0)
            sheet_->setText(r, OwnerColumn, QString::number(selectedPosition()));
        return false;
    });
    sheet_->onLeave([this](int r, int c) {
        if (c == AbbreviationColumn || c == TextColumn)
            sheet_->setText(r, c, Norm_txt(sheet_->text(r, c)));
    });

    Vnor_frm = Fram_new(Text_frm, QStringLiteral("Vnor_frm"), QString());
    stack->addWidget(Vnor_frm);
    Vnor_frm->setFixedHeight(twipsToPx(PartHeight));
    auto* cells = new QGridLayout(Vnor_frm);
    cells->setContentsMargins(4, 2, 4, 2);
    cells->setVerticalSpacing(2);
    Grid normal(Vnor_frm);
    normal.put(label(Vnor_frm, QStringLiteral("Femenino :")), 0, 0);
    textBox(normal.add<QTextEdit>(textName(6), 1, 0), 6);
    normal.put(label(Vnor_frm, QStringLiteral("Masculino :")), 2, 0);
    textBox(normal.add<QTextEdit>(textName(7), 3, 0), 7);
    normal.put(label(Vnor_frm, QStringLiteral("Por Omisión :")), 0, 1);
    textBox(normal.add<QTextEdit>(textName(11), 1, 1, 3, 1), 11);

    // The position in this list is the number of the tab that shows the part. The three boxes of
    // the normal values share one part, while texts 8, 9 and 10 become parts 3, 4 and 5.
    parts_ = {Gene_frm, Abre_hoj, Vnor_frm};
    for (int index : {8, 9, 10}) {
        QTextEdit* t = textBox(Ctrl_new<QTextEdit>(Text_frm, textName(index)), index);
        t->setFixedHeight(twipsToPx(PartHeight));
        parts_ << t;
    }
    stack->addStretch();
    auto choose = [this](int tab) {
        for (int i = 0; i < parts_.size(); ++i)
            parts_[i]->setVisible(i == tab);
    };
    connect(Textos, &QTabBar::currentChanged, this, choose);
    // The strip already made its first tab current when that was added, before the signal was
    // connected, so the first part has to be chosen by hand.
    choose(0);

    // The enabled state doubles as a switch: load disables the list while it clears and fills it,
    // and the changes of current item that this causes are then ignored.
    connect(Dete_lvw, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (Dete_lvw->isEnabled())
            showParameter(item, true);
    });
    // Qt runs the filter installed last first, so these two calls must keep their order.
    Dete_lvw->installEventFilter(this);
    // The form's key preview runs first, so that a typed letter arrives upper-cased.
    Dete_lvw->installEventFilter(&form);
}

// Valid indexes are 6 to 11, the text columns of the list; any other gives null.
QTextEdit* PracticeParameters::Text_trb(int index) const
{
    return index >= FirstText && index < FirstText + int(texts_.size()) ? texts_[size_t(index - FirstText)] : nullptr;
}

// Counted from 1, as the owner column of the value grid counts; 0 when nothing is selected.
int PracticeParameters::selectedPosition() const
{
    QTreeWidgetItem* item = Dete_lvw->currentItem();
    return item ? Dete_lvw->indexOfTopLevelItem(item) + 1 : 0;
}

// Writes a box's text into the current item. While showParameter fills the boxes it does nothing,
// so showing a parameter is not taken for an edit of it.
void PracticeParameters::copyToItem(int column, const QString& text)
{
    if (showing_)
        return;
    if (QTreeWidgetItem* item = Dete_lvw->currentItem())
        item->setText(column, text);
}

// Copies an item into the boxes and, with filterValues, hides the value rows of the other
// parameters. A null item, as after clearing the list, leaves the boxes as they were.
void PracticeParameters::showParameter(QTreeWidgetItem* item, bool filterValues)
{
    if (!item)
        return;
    showing_ = true;
    for (int i = FirstText; i < OrderColumn; ++i)
        Text_trb(i)->setPlainText(item->text(i));
    Oexh_trb->setText(item->text(OrderColumn));
    Abre_trb->setText(item->text(ShortColumn));
    showing_ = false;
    if (!filterValues)
        return;
    // For the item at index 2 the position is 3, and rows owned by any other position are hidden.
    // Rows without an owner are passed over, so the free ones stay in view for every parameter.
    const QString position = QString::number(Dete_lvw->indexOfTopLevelItem(item) + 1);
    for (int r = 1; r <= sheet_->lines(); ++r)
        if (!sheet_->isBlank(r, OwnerColumn))
            Abre_hoj->setRowHidden(r - 1, sheet_->text(r, OwnerColumn) != position);
}

void PracticeParameters::addItem(const ResultParameter& p)
{
    auto* item = new QTreeWidgetItem(Dete_lvw);
    item->setData(0, CellRole::Key, itemKey(p.number));
    item->setText(NameColumn, p.name);
    for (int i = 0; i < 4; ++i) {
        const std::optional<Decimal>& v = p.ranges[size_t(i)];
        // The exact value is kept beside the masked text and is what the save writes back.
        item->setText(FirstRange + i, v ? Form_num(QVariant::fromValue(*v), RangeMask) : QString());
        // A missing limit stores an invalid value, which rangeOf reads back as none; an empty text
        // alone could not be told from a limit that fails to read.
        item->setData(FirstRange + i, CellRole::Value, v ? QVariant::fromValue(*v) : QVariant());
    }
    for (int i = 0; i < 6; ++i)
        item->setText(FirstText + i, p.texts[size_t(i)]);
    item->setText(OrderColumn, p.order);
    item->setText(ShortColumn, p.abbreviation);
}

// Parameters come first and values second, because a value's stored parameter number has to be
// turned into a list position.
void PracticeParameters::load(const QString& practiceCode)
{
    const QString code = Lite_txt(practiceCode);
    Dete_lvw->setEnabled(false);
    Dete_lvw->clear();
    QHash<int, int> positions; // parameter number -> position in the list
    // The fields stand in the order of the list's columns, so the same constants index both: 1 the
    // name, 2 to 5 the limits, 6 to 11 the texts, 12 the order, 13 the short name. A field added
    // in between would shift all that follow.
    Recordset rs = Abre_rst(QStringLiteral("select ppra_prc, nomb_prc, minf_prc, maxf_prc, minm_prc, maxm_prc, "
                                           "nrmf_prc, nrmm_prc, text_prc_supe, text_prc_dere, text_prc_infe, omis_prc, "
                                           "oexh_prc, abre_prc from [PRACTICA_PARA] where prac_prc = %1 "
                                           "order by oexh_prc, ppra_prc")
                                .arg(code));
    for (; !rs.eof(); rs.moveNext()) {
        ResultParameter p;
        p.number = rs.field(0).toInt();
        p.name = rs.field(NameColumn).toString();
        for (int i = 0; i < 4; ++i)
            if (!rs.isNull(FirstRange + i))
                p.ranges[size_t(i)] = Decimal::fromVariant(rs.field(FirstRange + i));
        for (int i = 0; i < 6; ++i)
            p.texts[size_t(i)] = rs.field(FirstText + i).toString();
        p.order = rs.text(OrderColumn);
        p.abbreviation = rs.field(ShortColumn).toString();
        addItem(p);
        // Must come after addItem, so that the count is the new item's own position. Parameters 7
        // and 4, shown in that order, give 7 -> 1 and 4 -> 2, and a value stored for parameter 4
        // gets owner 2.
        positions.insert(p.number, Dete_lvw->topLevelItemCount());
    }
    for (int i = 0; i < FreeRows; ++i)
        addItem({});
    Dete_lvw->setEnabled(true);

    Abre_hoj->setEnabled(false);
    sheet_->clearLines();
    rs = Abre_rst(QStringLiteral("select ppra_prb, abre_prb, nomb_prb from [PRACTICA_PAAB] where prac_prb = %1 "
                                 "order by ppra_prb, abre_prb")
                      .arg(code));
    for (; !rs.eof(); rs.moveNext()) {
        // A value whose parameter is gone is passed over.
        const int position = positions.value(rs.field(0).toInt());
        if (position > 0)
            sheet_->addLine({QString::number(position), rs.field(1).toString(), rs.field(2).toString()});
    }
    for (int i = 0; i < FreeRows; ++i)
        sheet_->addLine();
    sheet_->paint();
    Abre_hoj->setCurrentCell(0, AbbreviationColumn);
    Abre_hoj->setEnabled(true);

    // The boxes show the first parameter, which they edit until another is chosen; the grid
    // shows every parameter's values until then.
    Dete_lvw->setEnabled(false);
    Dete_lvw->setCurrentItem(Dete_lvw->topLevelItem(0));
    Dete_lvw->setEnabled(true);
    showParameter(Dete_lvw->currentItem(), false);
}

// Blank rows are returned as well: values() names its owners by position, and leaving a row out
// would shift every parameter after it.
QList<ResultParameter> PracticeParameters::parameters() const
{
    QList<ResultParameter> out;
    for (int i = 0; i < Dete_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Dete_lvw->topLevelItem(i);
        ResultParameter p;
        p.number = itemNumber(item);
        p.name = item->text(NameColumn);
        for (int r = 0; r < 4; ++r)
            p.ranges[size_t(r)] = rangeOf(item, FirstRange + r);
        for (int t = 0; t < 6; ++t)
            p.texts[size_t(t)] = item->text(FirstText + t);
        p.order = item->text(OrderColumn);
        p.abbreviation = item->text(ShortColumn);
        out << p;
    }
    return out;
}

// Reads all lines of the sheet, including those hidden for the selected parameter. A line without
// an owner gives position 0.
QList<ParameterValue> PracticeParameters::values() const
{
    QList<ParameterValue> out;
    for (int r = 1; r <= sheet_->lines(); ++r)
        out << ParameterValue{sheet_->text(r, OwnerColumn).toInt(), sheet_->text(r, AbbreviationColumn),
                              sheet_->text(r, TextColumn)};
    return out;
}

QString PracticeParameters::refusal() const { return parametersRefusal(parameters(), values()); }

// Returns false without writing when the highest number cannot be had, and at the first statement
// that fails. The statements before that one have then run, so undoing them is up to the caller.
bool PracticeParameters::save(const QString& practiceCode)
{
    const std::optional<int> highest = highestParameter(practiceCode);
    if (!highest)
        return false;
    QList<ResultParameter> list = parameters();
    numberParameters(list, *highest);
    for (const QString& sql : parameterStatements(practiceCode, list, values())) {
        // The runner is chosen by how the statement begins. The test is case-sensitive, so deletes
        // have to start with "delete" in lower case.
        const bool done = sql.startsWith(QLatin1String("delete")) ? Elim_sql(sql) : Grab_sql(sql);
        if (!done)
            return false;
    }
    // Numbers go into the items only after all statements succeeded, so a failed save leaves new
    // rows unnumbered for the next try. Index i fits both sides because parameters() returns one
    // entry per item, which numbering must not reorder.
    for (int i = 0; i < list.size(); ++i)
        Dete_lvw->topLevelItem(i)->setData(0, CellRole::Key, itemKey(list[i].number));
    return true;
}

// Only key presses on the list are handled here, by Tecl_col on the name column; everything else
// passes through untouched.
bool PracticeParameters::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != Dete_lvw || e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Names keep the case typed; no name outgrows its column.
    return Tecl_col(Dete_lvw, NameColumn, k, Long_col(QStringLiteral("PRACTICA_PARA"), QStringLiteral("nomb_prc")),
                    false);
}

} // namespace velmor
