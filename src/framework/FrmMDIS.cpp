#include "framework/FrmMDIS.h"

#include "framework/activity.h"

#include "core/ui.h"
#include "framework/form.h"
#include "framework/rights.h"
#include "framework/startparams.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTimer>

namespace velmor {

namespace {
FrmMDIS* current = nullptr;
}

FrmMDIS::FrmMDIS(QWidget* parent)
    : QMainWindow(parent), area_(new QMdiArea(this)), mens_(new QTimer(this)), segu_(new QTimer(this)),
      gene_(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmMDIS"));
    setWindowTitle(QStringLiteral("Velmor"));
    area_->setObjectName(QStringLiteral("Area_mdi"));
    setCentralWidget(area_);
    resize(1024, 720);
    Acti_con(); // long steps of non-UI code report to the activity window

    mens_->setObjectName(QStringLiteral("Mens_tmr"));
    mens_->setInterval(10000);
    segu_->setObjectName(QStringLiteral("Segu_tmr"));
    segu_->setInterval(10000);
    gene_->setObjectName(QStringLiteral("Gene_tmr"));
    connect(mens_, &QTimer::timeout, this, [this] {
        if (onMessagePoll)
            onMessagePoll();
    });
    connect(segu_, &QTimer::timeout, this, [this] {
        if (onInactivity)
            onInactivity();
    });
    connect(area_, &QMdiArea::subWindowActivated, this, &FrmMDIS::subWindowActivated);

    current = this;
    // A modal box pauses both timers; afterwards the poll is given back its state and the
    // inactivity watch runs again.
    modalHooks().before = [this] {
        if (modalDepth_++ == 0)
            mensBeforeModal_ = mens_->isActive();
        mens_->stop();
        segu_->stop();
    };
    modalHooks().after = [this] {
        if (modalDepth_ > 0 && --modalDepth_ > 0)
            return;
        if (mensBeforeModal_)
            mens_->start();
        segu_->start();
    };
    frameHooks().stopTimers = [this] { stopTimers(); };
}

FrmMDIS::~FrmMDIS()
{
    if (current == this) {
        current = nullptr;
        modalHooks() = ModalHooks();
        frameHooks().stopTimers = nullptr;
    }
}

FrmMDIS* FrmMDIS::instance() { return current; }

QMdiSubWindow* FrmMDIS::place(Form* form)
{
    QMdiSubWindow* sub = area_->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(form->sizeHint().expandedTo(form->size()) + QSize(8, 30));
    return sub;
}

QList<Form*> FrmMDIS::forms() const
{
    QList<Form*> list;
    for (QMdiSubWindow* s : area_->subWindowList())
        if (auto* f = qobject_cast<Form*>(s->widget()))
            list << f;
    return list;
}

void FrmMDIS::stopTimers()
{
    mens_->stop();
    segu_->stop();
}

void FrmMDIS::startTimers()
{
    if (inicio().Mens_par)
        mens_->start();
    else
        mens_->stop();
    segu_->start();
}

void FrmMDIS::subWindowActivated(QMdiSubWindow* w)
{
    Form* form = w ? qobject_cast<Form*>(w->widget()) : nullptr;
    if (activeForm_ && activeForm_ != form)
        activeForm_->deactivated();
    activeForm_ = form;
    if (form)
        form->activated();
}

void Most_frm(Form* form, const QString& menuCode, const QString& process, bool closeAfter,
              const QString& autoAction)
{
    auto& hooks = frameHooks();
    if (hooks.activity)
        hooks.activity(QStringLiteral("I"), QStringLiteral("Estructurando la Ventana a Exhibir"));
    form->setProcess(process.isEmpty() ? form->objectName() : process);
    form->setHelpTopic(menuCode);
    if (!autoAction.isEmpty())
        form->Comm_bar()->setTag(QStringLiteral("AUTO(") + autoAction + QLatin1Char(')'));
    applyLayout(form);
    const bool hidden = form->property("hiddenByLayout").toBool();
    if (FrmMDIS* frame = FrmMDIS::instance()) {
        QMdiSubWindow* sub = frame->place(form);
        if (!hidden) {
            sub->show();
            frame->area()->setActiveSubWindow(sub);
        }
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        if (!hidden) {
            form->show();
            form->activateWindow();
        }
    }
    // The callers expect the activation step to have run when the form is shown; a later
    // activation by the window system finds it done.
    if (!hidden)
        form->activated();
    if (closeAfter)
        form->Cierre()->setChecked(true);
    if (hooks.activity)
        hooks.activity(QStringLiteral("F"), QString());
}

void bringForward(Form* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->showNormal();
        if (FrmMDIS* frame = FrmMDIS::instance())
            frame->area()->setActiveSubWindow(sub);
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
}

} // namespace velmor
