#include "framework/formwait.h"

#include "framework/commandbar.h"
#include "framework/form.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

namespace velmor {

Form* Espe_frm(Form* opened, const std::function<bool(Form&)>& ready, int ms)
{
    const QPointer<Form> form(opened);
    const auto isReady = [&] { return form && (ready ? ready(*form) : form->Datos()->isEnabled()); };
    const auto settled = [&] {
        return !form || isReady() || (form->atRest() && !form->Comm_bar()->tag().contains(QLatin1String("AUTO(")));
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
        poll.start(50);
        wait.exec();
    }
    return isReady() ? form.data() : nullptr;
}

} // namespace velmor
