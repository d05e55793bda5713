/*
 * Shows that a long process is running, by a busy pointer and by one progress window at a time.
 * Avan_prg drives both: "I" opens, "P" or "A" moves the bar inside the loop, "F" closes. The open
 * window is held in a guarded pointer, so a loop can go on reporting after the user has closed it.
 */
#include "framework/progress.h"

#include "core/ui.h"
#include "framework/convert.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>

namespace velmor {

namespace {

// At 15 twips to the pixel (96 dpi) the bar is 617 by 22 pixels and the count box 50 wide.
constexpr int BarTwips = 9255;
constexpr int BarHeightTwips = 330;
constexpr int CountTwips = 750;

QPointer<FrmAVAN>& current()
{
    static QPointer<FrmAVAN> window;
    return window;
}

} // namespace

void Relo_cur(bool busy)
{
    if (busy) {
        if (!busyPointer())
            QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        // Override cursors form a stack, so it is emptied whole: one call with false ends the busy
        // state however many cursors were pushed.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    ui().processEvents();
}

bool busyPointer()
{
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::BusyCursor;
}

FrmAVAN::FrmAVAN(QWidget* parent) : QWidget(parent, Qt::Tool), bar_(new QProgressBar(this)), count_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FrmAVAN"));
    setWindowTitle(QStringLiteral("Avance del Proceso"));
    setAttribute(Qt::WA_DeleteOnClose);
    bar_->setObjectName(QStringLiteral("Avan_key"));
    bar_->setTextVisible(false);
    bar_->setMinimum(0);
    // A range of 0 to 0 would make Qt draw an endless busy animation instead of an empty bar.
    bar_->setMaximum(1);
    bar_->setValue(0);
    count_->setObjectName(QStringLiteral("Avan_trb"));
    count_->setReadOnly(true);
    count_->setAlignment(Qt::AlignRight);
    count_->setText(QStringLiteral("0"));
    const int margin = 8;
    bar_->setGeometry(margin, margin, twipsToPx(BarTwips), twipsToPx(BarHeightTwips));
    // The count box ends where the full-width bar ends.
    count_->setGeometry(margin + twipsToPx(BarTwips - CountTwips), margin, twipsToPx(CountTwips),
                        twipsToPx(BarHeightTwips));
    setFixedSize(twipsToPx(BarTwips) + 2 * margin, twipsToPx(BarHeightTwips) + 2 * margin);
}

int FrmAVAN::barTwips() const { return pxToTwips(bar_->width()); }

void FrmAVAN::setMaximum(int maximum)
{
    bar_->setMaximum(maximum);
    // Above 1000 steps the bar ends where the count box begins, so the count stays readable.
    const bool narrow = maximum > 1000;
    // 1000 steps keep the full 9255 twips; 1001 leave 9255 - 750 = 8505.
    bar_->resize(twipsToPx(narrow ? BarTwips - CountTwips : BarTwips), bar_->height());
}

void FrmAVAN::setValue(int value)
{
    bar_->setValue(value);
    count_->setText(QString::number(value));
}

FrmAVAN* Avan_frm() { return current().data(); }

void Avan_prg(const QString& mode, int number)
{
    FrmAVAN* w = current().data();
    if (mode == QLatin1String("I")) {
        // A second start replaces the window still open.
        if (w)
            w->close();
        w = new FrmAVAN(QApplication::activeWindow());
        current() = w;
        w->setMaximum(std::max(number, 1));
        w->show();
        Relo_cur(true);
    } else if (mode == QLatin1String("P")) {
        if (w) {
            // QProgressBar ignores a value above its maximum, while the count box would still show
            // it; raising the maximum first keeps the two in step.
            if (w->Avan_key()->maximum() < number)
                w->setMaximum(number);
            w->setValue(number);
        }
        ui().processEvents();
    } else if (mode == QLatin1String("A")) {
        if (w)
            w->setValue(std::min(w->Avan_key()->value() + 1, w->Avan_key()->maximum()));
        ui().processEvents();
    } else if (mode == QLatin1String("F")) {
        if (w) {
            w->close();
            // close() only schedules the deletion, so the pointer is cleared by hand for Avan_frm
            // to return nullptr at once.
            current() = nullptr;
        }
        // Outside the test for a window, so the pointer is restored even if the user closed the
        // window during the loop.
        Relo_cur(false);
    }
}

} // namespace velmor
