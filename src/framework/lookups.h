#pragma once

#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace velmor {

// The shared windows of the look-ups register their openers here when they are built: the
// search window (modeless and modal), the two-list picking window and the alert list.
struct LookupWindows {
    // FrmBUSQ beside the form: it gives the origin control back (enables it) when it closes.
    std::function<void(const QString& type, QWidget* origin, const QString& filter)> searchModeless;
    // FrmBUSQ modal: writes the chosen code into the origin control and returns when closed.
    std::function<void(const QString& type, QWidget* origin, const QString& filter)> searchModal;
    // FrmPINT modal ("PINTADO"): the statement's code and text columns, two orders, the layout.
    std::function<void(QWidget* origin, const QString& sql, const QString& order1, const QString& order2,
                       const QString& layout)>
        pick;
    // FrmAVIS of one record, opened as a form.
    std::function<void(const QString& kind, const QString& code, const QString& name)> alerts;
};
LookupWindows& lookupWindows();

// The key codes of "+": main keyboard and numeric keypad.
constexpr int KeyPlusMain = 187;
constexpr int KeyPlusPad = 107;
// The system's key code of a key event ("+" gives 187 or 107; other keys 0).
int searchKeyCode(const QKeyEvent* event);

// Opens the search window for a form's own code field, without waiting.
void Busq_abr(const QString& type, QWidget* origin, const QString& filter);
// On "+" (187, 107): searches modally for the origin field, then gives it the focus back and
// removes every "+" from a text box's text. Other keys do nothing.
void Busq_tec(int keyCode, const QString& type, QWidget* origin, const QString& filter);
// Opens the picking window modally for a filter control.
void Pint_lst(QWidget* origin, const QString& sql, const QString& order1, const QString& order2, const QString& layout);
// Opens the alert list of a record.
void Avis_vnt(const QString& kind, const QString& code, const QString& name);

} // namespace velmor
