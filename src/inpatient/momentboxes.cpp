/*
 * Builds a date box and a time box in one frame and converts between their texts and a single
 * moment; value reads them and check validates them.
 */
#include "inpatient/momentboxes.h"

#include "core/values.h"
#include "framework/convert.h"
#include "framework/formcore.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

namespace {
const QString TimeShape = QStringLiteral("HH:mm");
}

Moment Moment::add(FormCore& form, Grid& grid, const QString& suffix, const QString& caption, int row, int column)
{
    QGroupBox* frame = grid.frame(QStringLiteral("Fech_frm_") + suffix, caption, row, column);
    return {Fech_box(form.addText(frame, QStringLiteral("Fech_trb_") + suffix, QString()), true),
            Hora_box(form.addText(frame, QStringLiteral("Hora_trb_") + suffix, QString()), true)};
}

QDateTime Moment::value() const
{
    // An unreadable time becomes an empty string and so an invalid QTime.
    const QTime t = QTime::fromString(typedTime(time->text()).value_or(QString()), TimeShape);
    const QDate d = typedDate(date);
    return d.isValid() && t.isValid() ? QDateTime(d, t) : QDateTime();
}

void Moment::show(const QDateTime& at) const
{
    date->setText(at.date().toString(DateShape));
    time->setText(at.time().toString(TimeShape));
}

bool Moment::check() const
{
    LineField t(time), d(date);
    // The result is kept instead of chaining the calls, so a wrong time does not stop the date
    // from being checked as well.
    const bool timeValid = Vali_hor(t, QStringLiteral("O"));
    return Vali_fch(d, QStringLiteral("O")) && timeValid;
}

} // namespace velmor
