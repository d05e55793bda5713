// The appointment book's month calendar: the month's days coloured by occupancy, the month
// navigation, the cut and paste of a day's bookings, and the availability of picked days.
#include "clinical/appointments/FrmTURN.h"
#include "clinical/appointments/logic/appointments.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/progress.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

namespace {

// Holds the colour number as turnos::Ocup_col gave it, so cellColour can hand it back without
// converting from the brush. A cell that was never painted has no such data and reads as 0.
constexpr int ColourRole = Qt::UserRole + 30;

QString caption(const QDate& d, const QString& format) { return QLocale(QLocale::Spanish).toString(d, format); }

} // namespace

// Null when no action carries the word as its data. The callers below use the result unchecked, so
// the bar must keep an action for Act::Pegar.
QAction* FrmTURN::calendarButton(const QString& word) const
{
    for (QAction* a : Cale_bar->actions())
        if (a->data().toString() == word)
            return a;
    return nullptr;
}

QDate FrmTURN::month() const { return QDate::fromString(QStringLiteral("01/") + Peri_trb->text(), DateShape); }

// The date comes from the cell's text, so that text must stay a bare day number or empty: 15 gives
// the 1st plus 14 days.
QDate FrmTURN::currentDay() const
{
    const QTableWidgetItem* cell = Cale_hoj->currentItem();
    if (!cell || cell->text().isEmpty())
        return {};
    return month().addDays(cell->text().toInt() - 1);
}

int FrmTURN::cellColour(int row, int column) const
{
    const QTableWidgetItem* cell = Cale_hoj->item(row, column);
    return cell ? cell->data(ColourRole).toInt() : 0;
}

// Colour 0 puts the default brush back, so it means no colour both here and in cellColour.
void FrmTURN::paintCell(int row, int column, int colour)
{
    QTableWidgetItem* cell = Cale_hoj->item(row, column);
    if (!cell)
        return;
    cell->setData(ColourRole, colour);
    cell->setBackground(colour ? QBrush(colorFromSystem(colour)) : QBrush());
}

void FrmTURN::Cale_lle(const QString& mode)
{
    const QDate first = month();
    if (!first.isValid())
        return;
    // Qt numbers Monday 1 to Sunday 7; this turns it into Sunday 1 to Saturday 7, the order of the
    // columns. A month starting on a Wednesday has w = 4.
    const int w = first.dayOfWeek() % 7 + 1; // Sunday = 1
    if (mode == QLatin1String("U")) {
        const QDate day = currentDay();
        if (!day.isValid())
            return;
        const turnos::DayCount c = turnos::Dia_cnt(effector(), day);
        // No slots leaves nothing to measure, and a maximum of 0 would turn a bar that starts at 0
        // into a busy indicator.
        if (c.total == 0)
            return;
        Ocup_ind->setMaximum(c.total);
        Ocup_ind->setValue(c.booked);
        paintCell(Cale_hoj->currentRow(), Cale_hoj->currentColumn(), turnos::Ocup_col(c));
        return;
    }
    Relo_cur(true);
    Peri_trb_desc->setText(caption(first, QStringLiteral("MMMM / yyyy")));
    // While the tag is "*", Cale_ent changes only the caption, so rebuilding the cells does not
    // reload the day list.
    Cale_hoj->setProperty("Tag", QStringLiteral("*"));
    Cale_hoj->setRowCount(0);
    Cale_hoj->setRowCount(6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 0; j < 7; ++j) {
            // Row 1, column 0 is the Sunday on or before the 1st: with w = 4 the offset is 7 + 0 -
            // 6 - 4 = -3 days. Days of the neighbouring months get an empty text, which currentDay
            // and pickedDays treat as no day.
            const QDate d = first.addDays(7 * i + j - 6 - w);
            auto* cell = new QTableWidgetItem(d.month() == first.month() ? QString::number(d.day()) : QString());
            cell->setTextAlignment(Qt::AlignCenter);
            Cale_hoj->setItem(i - 1, j, cell);
        }
    for (const turnos::DayCount& c : turnos::Cale_cnt(effector(), first.year(), first.month())) {
        const int d = c.day.day();
        // The inverse of the layout above, and it must change with it. With w = 4, day 15 gives
        // 17, so row 2, column 3, a Wednesday. The largest value, 31 + 7 - 2 = 36, falls in row 5,
        // hence the six rows.
        paintCell((d + w - 2) / 7, (d + w - 2) % 7, turnos::Ocup_col(c));
    }
    // Stepping to another cell under the tag makes the move to (0, 0) a real change of cell,
    // without which Qt reports none.
    Cale_hoj->setCurrentCell(0, 1);
    Cale_hoj->setProperty("Tag", QString());
    Cale_hoj->setCurrentCell(0, 0); // its entry names the day and fills the day list
    Relo_cur(false);
}

void FrmTURN::Cale_ent()
{
    const QDate day = currentDay();
    Peri_trb_desc->setText(day.isValid() ? caption(day, QStringLiteral("d / MMMM / yyyy"))
                                         : caption(month(), QStringLiteral("MMMM / yyyy")));
    if (Cale_hoj->property("Tag").toString() != QLatin1String("*"))
        Turn_lle();
}

void FrmTURN::Peri_mov(int months)
{
    // Counting from the 1st keeps every step a whole month, and addMonths carries the year: 12
    // plus 1 becomes 01 of the next year.
    Peri_trb->setText(month().addMonths(months).toString(QStringLiteral("MM/yyyy")));
    Cale_lle(QStringLiteral("C"));
    Turn_lle();
}

void FrmTURN::Cale_bar_Click(const QString& word)
{
    if (word == Act::Retroceso || word == Act::Avance) {
        Peri_mov(word == Act::Avance ? 1 : -1);
    } else if (word == Act::Ver) {
        // The day's appointments of the professional, queried at once.
        const QDate day = currentDay();
        Form* query = day.isValid() ? Otro_frm(QStringLiteral("FrmCTUR"), QStringLiteral("TXP")) : nullptr;
        if (!query)
            return;
        Most_frm(query);
        // The fields are found by object name; if one is absent, its value is simply not filled in
        // and the query still runs.
        if (auto* date = query->findChild<QDateEdit*>(QStringLiteral("Fech_trb")))
            date->setDate(day);
        if (QWidget* pick = query->findChild<QWidget*>(QStringLiteral("Pint_prf")))
            pick->setProperty("Tag",
                              QStringLiteral("('','") + Codi_cbx(Prof_cbx).text() + QStringLiteral("')##nomb_prf##"));
        // The key goes where the query's keyboard is, as the user's own F5 would.
        QWidget* at = QApplication::focusWidget();
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack. The focus is read after the form is shown, and the form itself gets the key when
        // the focus lies outside it.
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(at && query->isAncestorOf(at) ? at : query, &f5);
    } else if (word == Act::Nuevo) {
        Disp_agr();
    } else if (word == Act::Eliminar) {
        Disp_eli();
    } else if (word == Act::Cortar) {
        const QDate day = currentDay();
        if (!day.isValid())
            return;
        // Today can still be cut; only earlier days are refused.
        if (day < clockNow().date()) {
            Mens_box(QStringLiteral("Fecha Anterior a la Actual !!"), MB::Exclamation);
            return;
        }
        // Cutting moves nothing; it only notes the day. Cale_lle rewrites the label's text but not
        // its tag, so the user can change month before pasting. Ocup_tra parses the tag with this
        // same format.
        Peri_trb_desc->setProperty("Tag", day.toString(QStringLiteral("d/MM/yyyy")));
        calendarButton(Act::Pegar)->setEnabled(true);
    } else if (word == Act::Pegar) {
        const QString cut = Peri_trb_desc->property("Tag").toString();
        if (cut.isEmpty() || !currentDay().isValid())
            return;
        if (Mens_box(QStringLiteral("Desea Trasladar la Ocupación del Día ") + cut + QStringLiteral(" ??"),
                     MB::OkCancel)
            != Answer::Ok)
            return;
        Ocup_tra();
        calendarButton(Act::Pegar)->setEnabled(false);
    }
}

void FrmTURN::Ocup_tra()
{
    const QDate source = QDate::fromString(Peri_trb_desc->property("Tag").toString(), QStringLiteral("d/MM/yyyy"));
    // The redraw ends on cell (0, 0), so the position is saved first and restored afterwards. The
    // month is reread after a failure too, to show what is actually stored.
    const int row = Cale_hoj->currentRow();
    const int column = Cale_hoj->currentColumn();
    if (turnos::Ocup_tra(this, Codi_cbx(Prof_cbx).text(), source, currentDay()) < 0)
        Mens_fal();
    Cale_lle(QStringLiteral("C"));
    Cale_hoj->setCurrentCell(row, column);
}

// Without a selection the current cell counts as picked. Blank cells inside a range are skipped:
// the whole first row of a month starting on a Wednesday gives only days 1 to 4.
void FrmTURN::pickedDays(const std::function<void(const QDate&)>& each)
{
    const QList<QTableWidgetSelectionRange> ranges = Cale_hoj->selectedRanges();
    QList<QTableWidgetSelectionRange> picked = ranges;
    if (picked.isEmpty() && Cale_hoj->currentItem())
        picked << QTableWidgetSelectionRange(Cale_hoj->currentRow(), Cale_hoj->currentColumn(), Cale_hoj->currentRow(),
                                             Cale_hoj->currentColumn());
    for (const QTableWidgetSelectionRange& r : picked)
        for (int row = r.topRow(); row <= r.bottomRow(); ++row)
            for (int column = r.leftColumn(); column <= r.rightColumn(); ++column) {
                const QTableWidgetItem* cell = Cale_hoj->item(row, column);
                if (cell && !cell->text().isEmpty())
                    each(month().addDays(cell->text().toInt() - 1));
            }
}

// Differs from Disp_eli only in the question and the call made per day; Disp_run holds the shared
// steps.
void FrmTURN::Disp_agr()
{
    Disp_run(QStringLiteral("Desea Agregar la Disponibilidad Indicada ??"),
             [](const QString& prof, const QDate& day) { turnos::Disp_dia(prof, day); });
}

void FrmTURN::Disp_eli()
{
    Disp_run(QStringLiteral("Desea Eliminar la Disponibilidad Indicada ??"),
             [](const QString& prof, const QDate& day) { turnos::Disp_lib(prof, day); });
}

void FrmTURN::Disp_run(const QString& question, const std::function<void(const QString&, const QDate&)>& each)
{
    if (Mens_box(question, MB::OkCancel) != Answer::Ok)
        return;
    const QString prof = Codi_cbx(Prof_cbx).text();
    // The bar stays disabled during the loop so that its buttons cannot start a second command.
    // The professional is read once, so every picked day goes to the same one, and the month is
    // redrawn once after the last day.
    Cale_bar->setEnabled(false);
    pickedDays([&](const QDate& day) { each(prof, day); });
    Cale_bar->setEnabled(true);
    // A cut pending is withdrawn; the current cell stays where it was.
    calendarButton(Act::Pegar)->setEnabled(false);
    const int row = Cale_hoj->currentRow();
    const int column = Cale_hoj->currentColumn();
    Cale_lle(QStringLiteral("C"));
    Cale_hoj->setCurrentCell(row, column);
}

} // namespace velmor
