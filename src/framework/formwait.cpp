/*
 * Runs a local event loop that tests the opened form every 50 ms and ends once it is ready, cannot
 * become ready, or has used up its time.
 */
#include "framework/formwait.h"

#include "framework/commandbar.h"
#include "framework/form.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QTimer>

namespace velmor {

Form* Espe_frm(const QPointer<QObject>& opener, Form* opened, const std::function<bool(Form&)>& ready, int ms)
{
    const QPointer<QObject> waiter(opener);
    const QPointer<Form> form(opened);
    const auto isReady = [&] { return form && (ready ? ready(*form) : form->Datos()->isEnabled()); };
    // Both guards are tested before the form is touched, as either object may die between polls.
    const auto settled = [&] {
        return !waiter || !form || isReady()
               || (form->atRest() && !form->Comm_bar()->tag().contains(QLatin1String("AUTO(")));
    };
    QElapsedTimer waited;
    waited.start();
    if (!settled()) {
        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
            if (settled() || (ms >= 0 && waited.elapsed() >= ms))
                wait.quit();
        });
        // The opener's end must not wait for the next poll: its caller returns at once.
        if (waiter)
            QObject::connect(waiter.data(), &QObject::destroyed, &wait, &QEventLoop::quit);
        poll.start(50);
        wait.exec();
    }
    // Readiness is tested again here, so a timeout, a refusal and a closed form end alike in null.
    return waiter && isReady() ? form.data() : nullptr;
}

} // namespace velmor
