/*
 * Shows the rates of a period in a grid, one line a day and one column a currency, and saves them
 * back as a whole. Leaving the end date runs Arma_hoj, which clears the grid, builds the columns
 * from the currencies and fills the cells from Pari_cal. Grab_frm walks the same cells and hands
 * the rates to Grab_pari with the period the grid was built for. Both rely on column c belonging
 * to currencies_[c - 1], and on an invalid builtFrom_ meaning that no grid is built.
 */
#include "treasury/FrmPARI.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/listviews.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "treasury/logic/rates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString RateMask = QStringLiteral("####0.000000");
constexpr int RateTwips = 1300;
// Column 0 of the grid. Arma_hoj appends one "|>C" for each currency, so two currencies give three
// columns.
const QString DateSpec = QStringLiteral("<Fecha") + QString(10, QLatin1Char(' '));

// Each time the start picker takes the focus the period starts again from today.
class TodayOnFocus final : public QObject {
public:
    // The start picker is the parent, so the filter is destroyed with it and needs no owner
    // elsewhere.
    TodayOnFocus(QDateEdit* from, QDateEdit* to) : QObject(from), from_(from), to_(to)
    {
        from->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == from_ && e->type() == QEvent::FocusIn) {
            const QDate today = seams().now().date();
            from_->setDate(today);
            to_->setDate(today);
            to_->setEnabled(true);
        }
        // The event is passed on, so the picker still does its own work on taking the focus.
        return QObject::eventFilter(watched, e);
    }

private:
    QDateEdit* from_;
    QDateEdit* to_;
};

} // namespace

FrmPARI::FrmPARI() : Form(QStringLiteral("FrmPARI"), QStringLiteral("PARIDADES CONTRA MONEDA LOCAL"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Ver, Act::Sep, Act::Eliminar, Act::Sep, Act::Aceptar});
    Grid top(Inicial_frm());
    QGroupBox* peri = top.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 0);
    const Period period = Peri_add(this, peri);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    period.fromLabel->setObjectName(QStringLiteral("Fini_lbl"));
    period.toLabel->setObjectName(QStringLiteral("Ffin_lbl"));
    new TodayOnFocus(Fini_trb, Ffin_trb);
    connect(Ffin_trb, &QDateEdit::editingFinished, this, [this] {
        if (atRest())
            return;
        Arma_hoj();
        // Tab out of "Hasta :" finds the grid still closed and falls on the form's body: once the
        // focus has settled there, the grid takes it, as the rates are what is typed next.
        QTimer::singleShot(0, this, [this] {
            // No focus widget, or a scroll area, means the focus fell on the body. Any other
            // widget was chosen by the user and keeps it.
            QWidget* focus = QApplication::focusWidget();
            if (sheet->lines() > 0 && (!focus || qobject_cast<QScrollArea*>(focus)))
                Pari_hoj->setFocus(Qt::TabFocusReason);
        });
    });

    Grid data(Datos());
    QGroupBox* detalle = data.frame(QStringLiteral("Detalle"), QStringLiteral("Detalle"), {0, 0}, Lay::Stack);
    Pari_hoj = Ctrl_new<QTableWidget>(detalle, QStringLiteral("Pari_hoj"));
    Pari_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Pari_hoj->setMinimumHeight(320);
    growFrame(detalle);
    sheet = new Sheet(Pari_hoj);
    // Works on both Pari_hoj and sheet, so it has to follow their creation.
    Limp_hoj();

    setEntry(Inicial_frm(), Fini_trb);
    Tabi_ord({Fini_trb, Ffin_trb});
    resize(720, 560);
}

QStringList FrmPARI::confirmedActions() const { return {Act::Nuevo, Act::Eliminar}; }

void FrmPARI::actionSet(const QString& action)
{
    if (action == Act::Nuevo)
        Limp_hoj();
}

void FrmPARI::Limp_hoj()
{
    // Headers, lines and built period go together: currencies left from an earlier grid would no
    // longer match the columns, and a valid period would let a save through with no lines.
    currencies_.clear();
    builtFrom_ = builtTo_ = QDate();
    Form_hoj(Pari_hoj, DateSpec);
    sheet->clearLines();
}

void FrmPARI::Arma_hoj()
{
    // Paired with the "F" call at the end; a return added between the two would skip it.
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    Limp_hoj();
    QString spec = DateSpec;
    QStringList names;
    // Every currency but the local one, cancelled ones too: their rates stay to be seen.
    for (const auto& [code, name] : Mone_ext(inicio().Mone_par)) {
        currencies_ << code;
        names << name;
        spec += QStringLiteral("|>C");
    }
    Form_hoj(Pari_hoj, spec);
    for (int c = 1; c <= currencies_.size(); ++c) {
        // Names are set on the finished headers instead of going into the spec, so a "|" in a name
        // cannot split a column.
        Pari_hoj->horizontalHeaderItem(c)->setText(names[c - 1]);
        Pari_hoj->horizontalHeaderItem(c)->setData(CellRole::Twips, RateTwips);
        Pari_hoj->setColumnWidth(c, twipsToPx(RateTwips));
    }
    sheet->setColumns(1, SheetColumn{SheetColumn::Amount, 0, RateMask, false});

    // Kept apart from the pickers, as TodayOnFocus moves both to today when the start one takes
    // the focus again.
    builtFrom_ = Fini_trb->date();
    builtTo_ = Ffin_trb->date();
    QDate last;
    for (const CalendarRate& r : Pari_cal(builtFrom_, builtTo_)) {
        // A line starts when the day changes, so the rates of one day must come together: two days
        // of three currencies give six rates and two lines. The test for no lines covers a first
        // day equal to the still invalid last.
        if (r.day != last || sheet->lines() == 0) {
            sheet->addLine({r.day.toString(QStringLiteral("dd/MM/yyyy"))});
            last = r.day;
        }
        // An unknown currency gives -1 + 1 = 0, the date column, and is left out by the test
        // below. A day without rates still keeps its line, ready for typing.
        const int column = int(currencies_.indexOf(r.currency)) + 1;
        if (column > 0 && r.rate)
            sheet->setAmount(sheet->lines(), column, *r.rate);
    }
    sheet->paint();
    Pari_hoj->setCurrentCell(sheet->lines() > 0 ? 0 : -1, currencies_.isEmpty() ? 0 : 1);
    Acti_vnt(QStringLiteral("F"), QString());
    Datos()->setEnabled(true);
}

bool FrmPARI::Vali_frm(const QString&)
{
    sheet->commit();
    // Nothing was built to save: the period was never left.
    return builtFrom_.isValid() && builtTo_.isValid();
}

bool FrmPARI::Grab_frm(const QString& action)
{
    // Checked before anything is collected: without a built period there are no days to replace.
    if (!builtFrom_.isValid())
        return refuse(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"), MB::Exclamation);
    QList<DayRate> rates;
    // Only Nuevo collects rates. For another action the list stays empty, and Grab_pari gets the
    // period with nothing to put in it.
    if (action == Act::Nuevo) {
        for (int row = 1; row <= sheet->lines(); ++row) {
            const QDate day = typedDay(sheet->text(row, 0)).value_or(QDate());
            for (int c = 1; c <= currencies_.size(); ++c) {
                const Decimal typed = sheet->amount(row, c);
                // A zero cell gives no rate, so setting a cell to zero leaves that currency out
                // for that day.
                if (typed.isZero())
                    continue;
                // The value that Pari_col returns is the one saved, not the one typed. A single
                // refused cell stops the whole save before Grab_pari is called, so no part of the
                // period is written.
                const std::optional<Decimal> kept = Pari_col(typed);
                if (!kept)
                    return refuse(QStringLiteral("La Paridad de %1 del %2 Está Fuera de Rango !!")
                                      .arg(Pari_hoj->horizontalHeaderItem(c)->text(), sheet->text(row, 0)),
                                  MB::Exclamation);
                rates.append({currencies_[c - 1], day, *kept});
            }
        }
    }
    return Grab_pari(builtFrom_, builtTo_, rates);
}

QString FrmPARI::Deta_trb(const QString&) const
{
    return builtFrom_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
           + builtTo_.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace velmor
