#include "framework/queryframes.h"

#include "core/params.h"
#include "framework/form.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

namespace velmor {

QueryFrames Arma_prm(Form* form)
{
    QGroupBox* para = Fram_new(form, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    auto* mode = Row_add<QLabel>(para, QStringLiteral("Area_fij"), QString());
    para->hide();
    form->addToBody(para);
    QGroupBox* parametros = Fram_new(form, QStringLiteral("Parametros"), QString());
    parametros->setFlat(true);
    form->addToBody(parametros);
    return {mode, parametros};
}

bool Tecl_act(Form* form, QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    QWidget* f = QApplication::focusWidget();
    const bool here = watched == f || (watched == form && (!f || !form->isAncestorOf(f)));
    const auto* k = static_cast<QKeyEvent*>(e);
    return here && k->key() == Qt::Key_F5
           && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

QString Capt_mod(const QString& caption) { return caption + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'); }

} // namespace velmor
