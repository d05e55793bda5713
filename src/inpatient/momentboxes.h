#pragma once

#include <QDateTime>
#include <QString>

class QLineEdit;

namespace velmor {

class FormCore;
class Grid;

// A moment typed in two required boxes of one frame: its date (dd/mm/yyyy) and its time (HH:mm).
struct Moment {
    QLineEdit* date = nullptr;
    QLineEdit* time = nullptr;

    // The frame Fech_frm_<suffix> at the cell, holding Fech_trb_<suffix> and Hora_trb_<suffix>.
    static Moment add(FormCore& form, Grid& grid, const QString& suffix, const QString& caption, int row, int column);
    // Invalid when either box does not read.
    QDateTime value() const;
    void show(const QDateTime& at) const;
    // The time, then the date, each told and painted when wrong; true when both read.
    bool check() const;
};

} // namespace velmor
