#include "framework/queryframes.h"

#include "core/params.h"
#include "framework/actions.h"
#include "framework/activity.h"
#include "framework/form.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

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

void Peri_ord(QDateEdit* from, QDateEdit* to)
{
    QObject::connect(from, &QDateEdit::editingFinished, from,
                     [from, to] { from->setDate(std::min(from->date(), to->date())); });
    QObject::connect(to, &QDateEdit::editingFinished, to,
                     [from, to] { to->setDate(std::max(to->date(), from->date())); });
}

void Cons_eje(QGroupBox* parametros, QToolBar* bar, const std::function<void()>& run)
{
    parametros->setEnabled(false);
    lockBar(bar, true);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    run();
    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(bar, false);
    parametros->setEnabled(true);
}

bool isOutput(const QString& word)
{
    return word == Act::VistaPreliminar || word == Act::Imprimir || word == Act::Guardar || word == Act::Publicar
           || word == Act::Enviar;
}

bool Sali_cns(Form* form, const QString& word)
{
    form->Acci_mar(word);
    Agre_trb(form, word, QString());
    return !Sali_acc(word).isEmpty();
}

void Expo_cns(QToolBar* bar, int rows, const std::function<bool()>& open, const std::function<void()>& fill)
{
    lockBar(bar, true);
    Avan_prg(QStringLiteral("I"), rows);
    if (open()) {
        fill();
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln();
    }
    Avan_prg(QStringLiteral("F"));
    lockBar(bar, false);
}

} // namespace velmor
