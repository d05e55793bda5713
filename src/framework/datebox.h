#pragma once

#include <type_traits>

class QDateEdit;
class QDateTimeEdit;
class QWidget;

namespace velmor {

// The one date box of the forms: typed from its day, read whole when it is left, a date that does
// not exist refused with "Fecha Incorrecta !!" and kept as typed; shown dd/mm/yyyy, today to start.
QDateEdit* Date_new(QWidget* parent);

// A control of kind W built on the parent; a date box is always the one above.
template <class W>
W* Ctrl_make(QWidget* parent)
{
    static_assert(!std::is_same_v<W, QDateTimeEdit>, "a date with its time is a date box and a Hora_box");
    if constexpr (std::is_same_v<W, QDateEdit>)
        return Date_new(parent);
    else
        return new W(parent);
}

} // namespace velmor
