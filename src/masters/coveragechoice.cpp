/*
 * Builds a framed combo of a master's rows in a form's key frame and runs a callback when the user
 * leaves it with a row chosen. Both public functions go through choice(), which fills the combo
 * and puts a LeaveWatch on it. The callback runs at each such leaving, even when the choice is the
 * same as before.
 */
#include "masters/coveragechoice.h"

#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>

namespace velmor {

namespace {

// The combo is its parent, so the watch is deleted together with it. The form is held by a plain
// pointer and not owned.
class LeaveWatch final : public QObject {
public:
    LeaveWatch(Form* form, QComboBox* combo, std::function<void()> chosen)
        : QObject(combo), form_(form), combo_(combo), chosen_(std::move(chosen))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == combo_ && e->type() == QEvent::FocusOut) {
            // Another window, a pop-up or the menu taking the keyboard is no leaving.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Tabbing out of the combo, for example, does nothing while the form has no action or
            // no row is chosen.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && reason != Qt::MenuBarFocusReason && !form_->action().isEmpty() && combo_->isEnabled()
                && !Codi_cbx(combo_).isEmpty())
                chosen_();
        }
        // The event is only observed: answering true would keep it from the combo, which needs it
        // to update its own focus state.
        return false;
    }

private:
    Form* form_;
    QComboBox* combo_;
    std::function<void()> chosen_;
};

} // namespace

namespace {

// The frame in the form's key frame holding the combo of the master's rows, none chosen.
QComboBox* choice(Form* form, const QString& frameName, const QString& caption, const QString& comboName,
                  const QString& table, bool byKey, std::function<void()> chosen)
{
    QGroupBox* frame = Grid(form->Inicial_frm()).frame(frameName, caption, 0, 0);
    rowLayout(frame);
    auto* combo = Ctrl_new<QComboBox>(frame, comboName);
    combo->setMinimumContentsLength(40);
    combo->installEventFilter(new LeaveWatch(form, combo, std::move(chosen)));
    Llen_mae(combo, table, QString(), byKey);
    return combo;
}

} // namespace

QComboBox* Obra_cho(Form* form, std::function<void()> chosen)
{
    return choice(form, QStringLiteral("Obra_frm"), QStringLiteral("Cobertura Médica"), QStringLiteral("Obra_cbx"),
                  QStringLiteral("OBRASOCI_PRIN"), true, std::move(chosen));
}

QComboBox* Pres_cho(Form* form, std::function<void()> chosen)
{
    QComboBox* combo = choice(form, QStringLiteral("Pres_frm"), QStringLiteral("Prestador"), QStringLiteral("Pres_cbx"),
                              QStringLiteral("PRESTADO_PRIN"), false, std::move(chosen));
    // The pointer is captured by value, as the lookup runs long after this function has returned.
    form->setLookup(combo, [combo] { Busq_abr(QStringLiteral("PRST"), combo, QString()); });
    return combo;
}

} // namespace velmor
