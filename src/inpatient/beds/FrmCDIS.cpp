/*
 * Shows, for one bed type, a month coloured by occupancy and the detail of the day under the
 * cursor. Choosing a type shows the hidden frames and builds the month; each move of the grid's
 * cursor then refreshes the day's beds, generic reservations and counters. The month shown is kept
 * only as the "MM/yyyy" text of Peri_trb, and the day only as the text of the current cell, so
 * every date is put together from those two. While the grid is being filled, its "Tag" property
 * keeps cursor moves from reading the day's detail.
 */
#include "inpatient/beds/FrmCDIS.h"

#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/logic/bedqueries.h"
#include "inpatient/queryform.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

using namespace inpatient;

namespace {

// The value of the grid's "Tag" while Arma_cal fills it; Cale_hoj_EnterCell reads no detail as
// long as it is there.
const QString Building = QStringLiteral("*");

// Month names come out in Spanish whatever the system's locale is.
QString spanish(const QDate& d, const QString& format) { return QLocale(QLocale::Spanish).toString(d, format); }

QString hourMinute(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString(); }

// Adds a caption and its value as one row and returns the value label. The caption gets a name of
// its own so that it can be found later, as Label4 is.
QLabel* counter(QFormLayout* layout, QGroupBox* frame, const QString& name, const QString& caption,
                const QString& captionName)
{
    auto* label = Ctrl_new<QLabel>(frame, captionName, caption);
    auto* value = Ctrl_new<QLabel>(frame, name, QStringLiteral("0"));
    layout->addRow(label, value);
    return value;
}

} // namespace

FrmCDIS::FrmCDIS() : Form(QStringLiteral("FrmCDIS"), QStringLiteral("DISPONIBILIDAD DE PLAZAS"))
{
    Arma_bar({});

    Tpla_frm = Fram_new(this, QStringLiteral("Tpla_frm"), QStringLiteral("Tipo de Plaza"));
    Tpla_cbx = Ctrl_new<QComboBox>(Tpla_frm, QStringLiteral("Tpla_cbx"));
    new QVBoxLayout(Tpla_frm);
    Tpla_frm->layout()->addWidget(Tpla_cbx);
    addToBody(Tpla_frm);

    Cale_frm = Fram_new(this, QStringLiteral("Cale_frm"), QStringLiteral("&Calendario"));
    auto* cale = new QVBoxLayout(Cale_frm);
    // Read-only because firstOfMonth parses this text back into a date; only the constructor and
    // moveMonth write it.
    Peri_trb = Ctrl_new<QLineEdit>(Cale_frm, QStringLiteral("Peri_trb"));
    Peri_trb->setReadOnly(true);
    Peri_trb_desc = Ctrl_new<QLabel>(Cale_frm, QStringLiteral("Peri_trb_desc"));
    Cale_bar =
        Tool_new(Cale_frm, QStringLiteral("Cale_bar"), {Act::Retroceso, Act::Avance}, [this](const QString& word) {
            if (word == Act::Retroceso)
                moveMonth(-1);
            else if (word == Act::Avance)
                moveMonth(1);
        });
    Cale_hoj = Ctrl_new<QTableWidget>(Cale_frm, QStringLiteral("Cale_hoj"));
    Form_mes(Cale_hoj);
    Cale_hoj->setSelectionMode(QAbstractItemView::SingleSelection);
    cale->addWidget(Cale_hoj, 1);
    addToBody(Cale_frm);

    Ocup_frm = Fram_new(this, QStringLiteral("Ocup_frm"), QStringLiteral("Detalle por Plaza"));
    new QVBoxLayout(Ocup_frm);
    Ocup_lvw = Ctrl_new<QTreeWidget>(Ocup_frm, QStringLiteral("Ocup_lvw"));
    Ocup_lvw->setRootIsDecorated(false);
    // Eight columns, three of them without a heading: 0 stays empty, 1 holds the bed's code and 5
    // the patient's key. Deta_dia fills them by position.
    Cols_lvw(Ocup_lvw, QStringLiteral(
                           "||<Plaza               |<Desde  |<Hasta  ||<Paciente                               |Tipo"));
    addToBody(Ocup_frm, 1);

    Rese_frm = Fram_new(this, QStringLiteral("Rese_frm"), QStringLiteral("Reservas Genéricas"));
    new QVBoxLayout(Rese_frm);
    Gene_lvw = Ctrl_new<QTreeWidget>(Rese_frm, QStringLiteral("Gene_lvw"));
    Gene_lvw->setRootIsDecorated(false);
    // Column 0, without a heading, holds the reservation's key.
    Cols_lvw(Gene_lvw, QStringLiteral("|<Desde                      |<Hasta                      |<CUIC            "
                                      "|<Paciente                               "));
    addToBody(Rese_frm);

    Disp_frm = Fram_new(this, QStringLiteral("Disp_frm"), QStringLiteral("Disponibilidad (en Plazas)"));
    // Given to the frame once its rows are made: Ctrl_new adds a label to the frame's layout.
    auto* counters = new QFormLayout;
    Libr_lbl =
        counter(counters, Disp_frm, QStringLiteral("Libr_lbl"), QStringLiteral("Libres"), QStringLiteral("Label2"));
    Rese_lbl =
        counter(counters, Disp_frm, QStringLiteral("Rese_lbl"), QStringLiteral("Reservas"), QStringLiteral("Label3"));
    Disp_lbl = counter(counters, Disp_frm, QStringLiteral("Disp_lbl"), QStringLiteral("Disponibles"),
                       QStringLiteral("Label4"));
    Disp_frm->setLayout(counters);
    Label4 = Disp_frm->findChild<QLabel*>(QStringLiteral("Label4"));
    addToBody(Disp_frm);

    // Nothing but the type is shown until one is chosen; Tpla_cbx_Click shows the rest.
    for (QGroupBox* f : {Cale_frm, Ocup_frm, Rese_frm, Disp_frm})
        f->hide();

    Tabi_ord({Tpla_frm, Tpla_cbx, Cale_frm, Cale_hoj, Ocup_frm, Ocup_lvw});
    // The last seven characters leave out the day: 14/03/2025 gives "03/2025".
    Peri_trb->setText(seams().now().date().toString(QStringLiteral("dd/MM/yyyy")).right(7));
    Llen_tpl(Tpla_cbx);
    Cale_bar->findChild<QAction*>(QStringLiteral("Retroceso"))->setToolTip(QStringLiteral("Mes Anterior"));
    Cale_bar->findChild<QAction*>(QStringLiteral("Avance"))->setToolTip(QStringLiteral("Mes Siguiente"));

    // Connected after Llen_tpl, so that filling the combo does not build a calendar.
    connect(Tpla_cbx, &QComboBox::currentIndexChanged, this, [this] { Tpla_cbx_Click(); });
    connect(Cale_hoj, &QTableWidget::currentCellChanged, this, [this] { Cale_hoj_EnterCell(); });
    Cale_hoj->installEventFilter(this);
    resize(twipsToPx(9000), twipsToPx(8400));
}

// The form's signals are already connected when the type is selected, so the change of the combo's
// index builds the calendar before the form is shown.
FrmCDIS* FrmCDIS::Abre_tpl(const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    auto* form = new FrmCDIS;
    Sele_cbx(form->Tpla_cbx, code);
    Most_frm(form, QStringLiteral("0"));
    return form;
}

// "03/2025" gives 1 March 2025. A text that is no month gives an invalid date, on which moveMonth
// and Arma_cal do nothing.
QDate FrmCDIS::firstOfMonth() const
{
    return QDate::fromString(QStringLiteral("01/") + Peri_trb->text(), QStringLiteral("dd/MM/yyyy"));
}

void FrmCDIS::Tpla_cbx_Click()
{
    if (Codi_cbx(Tpla_cbx).isEmpty())
        return;
    for (QGroupBox* f : {Cale_frm, Ocup_frm, Rese_frm, Disp_frm})
        f->show();
    Arma_cal();
}

// Counted from the first of the month, so no day is ever clipped and years roll over: one month
// back from "01/2025" is "12/2024".
void FrmCDIS::moveMonth(int months)
{
    const QDate first = firstOfMonth();
    if (!first.isValid())
        return;
    Peri_trb->setText(first.addMonths(months).toString(QStringLiteral("dd/MM/yyyy")).right(7));
    Arma_cal();
    Deta_dia();
}

void FrmCDIS::Arma_cal()
{
    const QDate first = firstOfMonth();
    if (!first.isValid())
        return;
    // Comes after the early return, so every switch on here meets the switch off at the end.
    Relo_cur(true);
    Peri_trb_desc->setText(spanish(first, QStringLiteral("MMMM / yyyy")));
    // Set before the rows are removed, since that can move the current cell as well and would read
    // a day from a half-built grid.
    Cale_hoj->setProperty("Tag", Building);
    Cale_hoj->setRowCount(0);
    // Six weeks hold any month: 31 days that begin in the last column take 1 + 28 + 2 days, which
    // reaches the sixth row.
    Cale_hoj->setRowCount(6);
    // calendarDate counts rows from 1 and the grid from 0, hence the r - 1. Cells for which it
    // gives no valid date stay blank, and a blank cell is what the other methods take as "no day".
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const QDate d = calendarDate(first, r, c);
            Cale_hoj->setItem(r - 1, c, new QTableWidgetItem(d.isValid() ? QString::number(d.day()) : QString()));
            Cale_hoj->item(r - 1, c)->setTextAlignment(Qt::AlignCenter);
        }
    // Only the days monthSlots returns are coloured; the others keep the plain background.
    for (const DaySlots& d : monthSlots(Codn_cbx(Tpla_cbx), first)) {
        const CalendarCell at = calendarCell(first, d.day.day());
        if (QTableWidgetItem* item = Cale_hoj->item(at.row - 1, at.column))
            item->setBackground(colorFromSystem(occupancyColour(d.total, d.taken, Occupancy::FullDay)));
    }
    // The first row is made current while the grid is still being built; the move to column 0
    // afterwards is what shows the day's detail.
    Cale_hoj->setCurrentCell(0, 1);
    Cale_hoj->setProperty("Tag", QString());
    // This cell is blank when the month begins in a later column; the detail then opens empty.
    Cale_hoj->setCurrentCell(0, 0);
    Relo_cur(false);
}

void FrmCDIS::Cale_hoj_EnterCell()
{
    const QTableWidgetItem* item = Cale_hoj->currentItem();
    const QString day = item ? item->text() : QString();
    const QDate first = firstOfMonth();
    // The cell's number counts from 1: "14" is the first plus 13 days. A blank cell shows the
    // month alone.
    if (!day.isEmpty())
        Peri_trb_desc->setText(spanish(first.addDays(day.toInt() - 1), QStringLiteral("d / MMMM / yyyy")));
    else if (first.isValid())
        Peri_trb_desc->setText(spanish(first, QStringLiteral("MMMM / yyyy")));
    if (Cale_hoj->property("Tag").toString() != Building)
        Deta_dia();
}

// Reads everything again for the current day, so it can be called at any time after the grid is
// built.
void FrmCDIS::Deta_dia()
{
    const QTableWidgetItem* item = Cale_hoj->currentItem();
    // A cell "5" in "03/2025" gives "5/03/2025"; a blank or absent cell gives "/03/2025", which is
    // no date. The counters are then emptied rather than set to 0, which would read as a full day.
    const QDate day = QDate::fromString((item ? item->text() : QString()) + QLatin1Char('/') + Peri_trb->text(),
                                        QStringLiteral("d/MM/yyyy"));
    Ocup_lvw->clear();
    Gene_lvw->clear();
    if (!day.isValid()) {
        for (QLabel* l : {Libr_lbl, Rese_lbl, Disp_lbl})
            l->clear();
        return;
    }
    const QString type = Codn_cbx(Tpla_cbx);
    const DayBeds beds = dayBeds(type, day);
    // A bed without a patient has key 0 and shows an empty cell instead.
    for (const BedHolder& b : beds.lines)
        Agre_lvw(Ocup_lvw, {QString(), b.code, b.name, hourMinute(b.from), hourMinute(b.to),
                            b.patient ? QVariant(b.patient) : QVariant(QString()), b.patientName, QString()});
    Libr_lbl->setText(QString::number(beds.free));

    // Every generic reservation of the day lowers the beds available.
    const QList<GenericReservation> generic = genericReservations(type, day);
    const QString shape = QStringLiteral("dd/MM/yyyy HH:mm");
    // A generic reservation with no patient code is listed as "INHABILITADO", and it lowers the
    // available beds like the others.
    for (const GenericReservation& g : generic)
        Agre_lvw(Gene_lvw, {g.key, g.from.toString(shape), g.to.toString(shape),
                            g.patientCode.isEmpty() ? QStringLiteral("INHABILITADO") : g.patientCode, g.patientName});
    Rese_lbl->setText(QString::number(Gene_lvw->topLevelItemCount()));

    // 5 free beds and 2 generic reservations leave 3 available. Generic reservations are tied to
    // no bed, so the result can go below zero: 1 free and 2 reserved give -1.
    const int available = beds.free - int(generic.size());
    Disp_lbl->setText(QString::number(available));
    // The colour goes on the caption, not on the number, and changes as soon as no bed is left.
    QPalette p = Label4->palette();
    p.setColor(QPalette::WindowText, colorFromSystem(available > 0 ? 65280 : 12632319));
    Label4->setPalette(p);
}

// Keypad minus and plus change the month and go no further; the same signs on the main keys lack
// the keypad modifier and are handled as text. Arrow keys carry no text and pass on, their refresh
// coming from the grid's cell change.
bool FrmCDIS::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Cale_hoj && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool keypad = k->modifiers() & Qt::KeypadModifier;
        if (keypad && k->key() == Qt::Key_Minus) {
            moveMonth(-1);
            return true;
        }
        if (keypad && k->key() == Qt::Key_Plus) {
            moveMonth(1);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || !k->text().isEmpty()) {
            const bool moves = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // The base class is asked once, before the refresh, and its answer is kept. Return and
            // Enter are reported as handled whatever it says, so the grid never receives them.
            const bool eaten = Form::eventFilter(watched, e);
            Deta_dia();
            return eaten || moves;
        }
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor
