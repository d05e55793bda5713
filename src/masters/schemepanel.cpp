/*
 * Edits a weekly timetable in two forms: a grid of hours with a mark per weekday, or a list of
 * weekdays with a count each. Both grids are filled by load() and stay filled; the check box only
 * switches which one is visible. Reading back goes through grids(), whose snapshot feeds both the
 * checks of refusal() and the rows written by save(). Rows are counted from 1 in the sheets and in
 * the methods here, but from 0 in the Qt tables, hence the +1 and -1 wherever the two meet.
 * Whatever refills the hours must end with addBlankRows(), which also restores the mark colours.
 */
#include "masters/schemepanel.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor {

namespace {

// Blank lines below the hours, to type new ones on.
constexpr int BlankRows = 32;
// The colour that shows a marked weekday (green).
constexpr int MarkColour = 49152;
// The weekday list holds the day number in column 0, its name in column 1 and the count here.
constexpr int CountColumn = 2;

// True for one printable character: "a" and a space (32) count, while Backspace (8), Enter (13)
// and keys without text do not.
bool typedCharacter(const QKeyEvent* k)
{
    const QString t = k->text();
    return t.size() == 1 && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127;
}

// The frames go below what the tab already holds.
void addBelow(QWidget* tab, QWidget* w)
{
    QLayout* l = tab->layout();
    if (!l)
        l = new QVBoxLayout(tab);
    // A grid layout needs an explicit cell: the row after the last one, spanning the full width.
    if (auto* grid = qobject_cast<QGridLayout*>(l))
        grid->addWidget(w, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    else
        l->addWidget(w);
}

} // namespace

SchemePanel::SchemePanel(Form& form, QWidget* tab, QCheckBox* freeDemand, const SchemeLook& look)
    : QObject(tab), form_(form), freeDemand_(freeDemand)
{
    Hora_frm = Fram_new(tab, QStringLiteral("Hora_frm"), look.caption);
    auto* horaLayout = new QHBoxLayout(Hora_frm);
    Hora_hoj = Ctrl_new<QTableWidget>(Hora_frm, QStringLiteral("Hora_hoj"));
    Form_hoj(Hora_hoj, look.headings);
    for (int day = 1; day <= Weekdays; ++day)
        Hora_hoj->setColumnWidth(day, twipsToPx(look.dayTwips));
    // The heading's width does not always hold an hour in this font: the hour shows whole.
    Hora_hoj->setColumnWidth(
        0, std::max(Hora_hoj->columnWidth(0), Hora_hoj->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 12));
    Hora_hoj->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Hora_hoj->setMinimumHeight(200);
    // A move of the current cell brackets the sheet's leaving of the cell: a cell left without
    // a move was committed in place (the confirmation, or the grid losing the focus).
    connect(Hora_hoj, &QTableWidget::currentCellChanged, this, [this] { moving_ = true; });
    // Qt runs slots in the order they were connected, so the sheet has to be built between the two
    // connections. Built before the first or after the second, it would find moving_ false during
    // a move, and leaving a cell would look like a confirmation.
    hours_ = new Sheet(Hora_hoj);
    connect(Hora_hoj, &QTableWidget::currentCellChanged, this, [this] { moving_ = false; });
    hours_->setColumn(0, {SheetColumn::Text, 5, {}});
    hours_->onKey([this](QKeyEvent* k) { return hourKey(k->key(), typedCharacter(k) ? k->text() : QString()); });
    hours_->onLeave([this](int row, int column) { leaveHour(row, column); });
    // Qt passes a row counted from 0. A line without an hour takes no mark, since there would be
    // no hour to attach it to.
    connect(Hora_hoj, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column >= 1 && column <= Weekdays && !hours_->isBlank(row + 1, 0))
            setMark(row + 1, column, !marked(row + 1, column));
    });

    Gene_frm = Fram_new(Hora_frm, QStringLiteral("Gene_frm"), QStringLiteral("Generador"));
    horaLayout->addWidget(Gene_frm, 0, Qt::AlignTop);
    Hora_trb_inic = Hora_box(form_.addText(Gene_frm, QStringLiteral("Hora_trb_inic"), QStringLiteral("Desde :")));
    Hora_trb_fina = Hora_box(form_.addText(Gene_frm, QStringLiteral("Hora_trb_fina"), QStringLiteral("Hasta :")));
    Inte_trb = Narr_box(form_.addText(Gene_frm, QStringLiteral("Inte_trb"), QStringLiteral("Interv. :")), 5);
    Auto_trb = new QPushButton(QStringLiteral(" V"), Gene_frm);
    Auto_trb->setObjectName(look.button);
    qobject_cast<QFormLayout*>(Gene_frm->layout())->addRow(QString(), Auto_trb);
    Tips_ctl({{Auto_trb, QStringLiteral("Confirmar")}});
    Inte_trb->installEventFilter(this);
    connect(Auto_trb, &QPushButton::clicked, this, &SchemePanel::generate);
    addBelow(tab, Hora_frm);

    Dias_frm = Fram_new(tab, QStringLiteral("Dias_frm"), QStringLiteral("Días de Atención"));
    new QVBoxLayout(Dias_frm);
    Dias_hoj = Ctrl_new<QTableWidget>(Dias_frm, QStringLiteral("Dias_hoj"));
    Form_hoj(Dias_hoj, QStringLiteral("|<Día") + QString(26, QLatin1Char(' ')) + QStringLiteral("|>Cnt.Turnos"));
    // The seven weekdays show without scrolling.
    Dias_hoj->setMinimumHeight(Dias_hoj->horizontalHeader()->sizeHint().height()
                               + Weekdays * Dias_hoj->verticalHeader()->defaultSectionSize()
                               + 2 * Dias_hoj->frameWidth());
    days_ = new Sheet(Dias_hoj);
    days_->setColumn(CountColumn, {SheetColumn::Text, 0, {}});
    // Digits only: every other character is eaten before the sheet appends it.
    days_->onKey([](QKeyEvent* k) {
        // Returning true eats the key: "7" passes, "a" and a space do not. Ctrl and Alt
        // combinations are let through, as are Backspace and the arrows, which type no character.
        return typedCharacter(k) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
               && !(k->text().at(0) >= u'0' && k->text().at(0) <= u'9');
    });
    addBelow(tab, Dias_frm);

    // Without a check box the panel stays on the hours form.
    if (freeDemand_)
        connect(freeDemand_, &QCheckBox::toggled, this, &SchemePanel::showForm);
    showForm(false);
}

QList<QWidget*> SchemePanel::tabOrder() const { return {Hora_hoj, Hora_trb_inic, Hora_trb_fina, Inte_trb, Auto_trb}; }

void SchemePanel::showForm(bool freeDemand)
{
    // Hiding a frame clears nothing, so switching back and forth loses no typing.
    Hora_frm->setVisible(!freeDemand);
    Dias_frm->setVisible(freeDemand);
}

// ---- marks ----

bool SchemePanel::marked(int row, int day) const
{
    // The flag in MarkRole is the mark; the colour only shows it. A cell that has no item yet
    // counts as unmarked.
    const QTableWidgetItem* item = Hora_hoj->item(row - 1, day);
    return item && item->data(MarkRole).toBool();
}

void SchemePanel::setMark(int row, int day, bool on)
{
    // Row 0, which stands for no current line, ends here too, so callers may pass it.
    if (row < 1 || row > hours_->lines() || day < 1 || day > Weekdays)
        return;
    QTableWidgetItem* item = Hora_hoj->item(row - 1, day);
    if (!item) {
        item = new QTableWidgetItem;
        Hora_hoj->setItem(row - 1, day, item);
    }
    item->setData(MarkRole, on);
    // An empty value removes the cell's own background, so the view paints its default again.
    if (on)
        item->setBackground(colorFromSystem(MarkColour));
    else
        item->setData(Qt::BackgroundRole, QVariant());
}

// Blanks the line but keeps it in the grid. The marks go with the hour, otherwise they would
// silently apply to the next hour typed there.
void SchemePanel::clearHour(int row)
{
    hours_->setText(row, 0, QString());
    for (int day = 1; day <= Weekdays; ++day)
        setMark(row, day, false);
}

// ---- editing the hour grid ----

bool SchemePanel::hourKey(int key, const QString& typed)
{
    // With no current cell Qt answers -1, which becomes row 0 and is turned away below.
    const int row = Hora_hoj->currentRow() + 1;
    const int column = Hora_hoj->currentColumn();
    if (row < 1 || row > hours_->lines() || column < 0)
        return false;
    if (column == 0) {
        if (key != Qt::Key_Delete)
            return false; // typing and Backspace are the sheet's
        clearHour(row);
        return true;
    }
    // On weekday cells Insert marks, Delete unmarks and any printable character inverts each cell
    // on its own: with day 1 marked and day 2 not, typing "x" over both leaves only day 2 marked.
    if (key != Qt::Key_Insert && key != Qt::Key_Delete && typed.isEmpty())
        return false;
    // The rectangle between the current cell and the selection's corner, weekdays only.
    int top = row, bottom = row, left = column, right = column;
    // Only a range containing the current cell counts; without one, the current cell alone is
    // changed.
    for (const QTableWidgetSelectionRange& r : Hora_hoj->selectedRanges()) {
        if (r.topRow() + 1 <= row && row <= r.bottomRow() + 1 && r.leftColumn() <= column
            && column <= r.rightColumn()) {
            top = r.topRow() + 1;
            bottom = r.bottomRow() + 1;
            left = r.leftColumn();
            right = r.rightColumn();
        }
    }
    for (int r = top; r <= bottom; ++r) {
        if (hours_->isBlank(r, 0))
            continue;
        // A selection may reach into the hour column: columns 0 to 3 change days 1 to 3 and leave
        // the hour alone.
        for (int day = std::max(1, left); day <= std::min(right, Weekdays); ++day)
            setMark(r, day, key == Qt::Key_Insert ? true : key == Qt::Key_Delete ? false : !marked(r, day));
    }
    // Taken even if every line was blank, so that the character is never typed into a weekday
    // cell.
    return true;
}

void SchemePanel::leaveHour(int row, int column)
{
    if (column != 0)
        return;
    // The cell left is the current one while the sheet's hook runs.
    CellField cell(Hora_hoj);
    // An hour that fails the check is wiped together with its marks.
    if (Vali_hor(cell, QStringLiteral("N")))
        return;
    clearHour(row);
    // Committed in place with the focus kept or handed to the form's neutral control: the
    // confirmation left it, and does not go on without the hour.
    const QWidget* focus = QApplication::focusWidget();
    // The flag makes the next refusal() stop the save, because the line was wiped while the user
    // was confirming it. Focus gone to another control is an ordinary exit and leaves the flag as
    // it was.
    if (!moving_ && (focus == Hora_hoj || (form_.Situacion() && focus == form_.Situacion())))
        refusedOnConfirm_ = true;
}

// ---- the generator ----

bool SchemePanel::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // A message box or a menu taking the focus for a while leaves no box.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (watched == Inte_trb) {
            LineField box(Inte_trb);
            // Only a valid interval is rewritten in its normal format; otherwise the text stays as
            // typed. The event itself is never consumed.
            if (const std::optional<Decimal> value = Valr_box(box, QStringLiteral("Interv."), 0))
                Inte_trb->setText(formatNumber(*value, QString()));
        }
    }
    return false;
}

void SchemePanel::generate()
{
    // An interval that is no number generates nothing; leaving the box has told why already.
    LineField box(Inte_trb);
    const std::optional<Decimal> typed =
        refusalOf(Inte_trb).isEmpty() ? Valr_box(box, QStringLiteral("Interv."), 0) : std::nullopt;
    if (!typed)
        return;
    const Decimal interval = *typed;
    LineField start(Hora_trb_inic), end(Hora_trb_fina);
    // Both hours are checked, each telling its own failure.
    const bool startValid = Vali_hor(start, QString());
    const bool endValid = Vali_hor(end, QString());
    if (!startValid || !endValid)
        return;
    // An hour that typedTime cannot read is passed on as an invalid QTime.
    const std::optional<QStringList> series = Gene_hor(
        QTime::fromString(typedTime(Hora_trb_inic->text()).value_or(QString()), QStringLiteral("HH:mm")),
        QTime::fromString(typedTime(Hora_trb_fina->text()).value_or(QString()), QStringLiteral("HH:mm")), interval);
    // Without a series the grid and the three boxes keep their contents, ready to be corrected.
    if (!series)
        return;
    // The series replaces every line, including hours typed by hand, and its hours start with no
    // weekday marked.
    hours_->clearLines();
    for (const QString& hour : *series)
        hours_->addLine({hour});
    addBlankRows();
    for (QLineEdit* box : {Hora_trb_inic, Hora_trb_fina, Inte_trb})
        box->clear();
}

void SchemePanel::addBlankRows()
{
    for (int i = 0; i < BlankRows; ++i)
        hours_->addLine();
    // Painting comes after the lines are added, and the marks after the painting; the flags
    // survive it, so setting them again only brings back the colour.
    hours_->paint();
    // The sheet's paint leaves the weekday cells with the window's colour: the marks show again.
    for (int row = 1; row <= hours_->lines(); ++row)
        for (int day = 1; day <= Weekdays; ++day)
            if (marked(row, day))
                setMark(row, day, true);
}

// ---- reading and writing ----

void SchemePanel::load(const QString& professionalCode)
{
    refusedOnConfirm_ = false;
    days_->clearLines();
    // Added in order from 1, so a day's line number equals its day number; the counts below are
    // placed by that.
    for (int day = 1; day <= Weekdays; ++day)
        days_->addLine({QString::number(day), weekdayName(day)});
    hours_->clearLines();
    QString lastHour;
    int current = 0;
    for (Recordset rs = Abre_rst(QStringLiteral("select h.dias_prh, h.hora_prh, h.cant_prh from [PROFESIO_HORA] h "
                                                "inner join [PROFESIO_PRIN] p on p.prof_rgt = h.prof_rgt "
                                                "where p.prof_prf = %1 order by h.hora_prh, h.dias_prh")
                                     .arg(Lite_txt(professionalCode)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int day = rs.text(0).toInt();
        if (day < 1 || day > Weekdays)
            continue;
        // The table mixes both forms: a row without a count marks an hour on a day, a row with one
        // gives that day's count. Rows (1, 08:00), (3, 08:00) and (1, 08:30) without counts give
        // two lines, the first marked on days 1 and 3.
        if (rs.isNull(2)) {
            const QString hour = rs.text(1);
            // Rows come sorted by hour, so comparing with the previous one is enough to group
            // them. The test for 0 opens a line for the first row even if its hour is empty and
            // equals the initial lastHour.
            if (current == 0 || hour != lastHour) {
                current = hours_->addLine({hour});
                lastHour = hour;
            }
            setMark(current, day, true);
        } else {
            days_->setText(day, CountColumn, rs.text(2));
        }
    }
    addBlankRows();
    days_->paint();
}

// Replaces the hours and their marks; the counts per weekday stay untouched.
void SchemePanel::setHours(const QList<HourLine>& lines)
{
    refusedOnConfirm_ = false;
    hours_->clearLines();
    for (const HourLine& line : lines) {
        const int row = hours_->addLine({line.hour});
        for (int day = 1; day <= Weekdays; ++day)
            if (line.marked.at(day))
                setMark(row, day, true);
    }
    addBlankRows();
}

SchemeGrids SchemePanel::grids() const
{
    // Takes both forms whichever is shown, and the blank lines too; freeDemand tells which form is
    // in force.
    SchemeGrids g;
    g.freeDemand = freeDemand_ && freeDemand_->isChecked();
    for (int row = 1; row <= hours_->lines(); ++row) {
        HourLine line{hours_->text(row, 0), {}};
        for (int day = 1; day <= Weekdays; ++day)
            line.marked.at(day) = marked(row, day);
        g.hours.append(line);
    }
    for (int row = 1; row <= days_->lines(); ++row) {
        const int day = days_->text(row, 0).toInt();
        if (day >= 1 && day <= Weekdays)
            g.counts.at(day) = days_->text(row, CountColumn);
    }
    return g;
}

QString SchemePanel::refusal() const
{
    // The flag is cleared as it is read, so the message appears once and the next call goes on to
    // the ordinary checks. An extra call before the save would use it up.
    if (std::exchange(refusedOnConfirm_, false))
        return QStringLiteral("Se Borró una Hora Incorrecta del Esquema Horario, Revise y Confirme Nuevamente !!");
    return Esqu_ref(grids());
}

bool SchemePanel::save(int professionalKey)
{
    // Nothing is checked here: the grids are written as they stand, so refusal() has to be asked
    // first.
    return Esqu_grb({QStringLiteral("PROFESIO_HORA"), QStringLiteral("prof_rgt"), QStringLiteral("dias_prh"),
                     QStringLiteral("hora_prh"), QStringLiteral("usua_prh"), QStringLiteral("cant_prh")},
                    Lite_rgt(professionalKey), Esqu_fil(grids()));
}

} // namespace velmor
