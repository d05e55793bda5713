/*
 * Builds the parts that query screens share and runs their queries and exports. Parameter frames
 * are made first, and their date pairs and unreadable choices are marked by properties on the
 * widgets. Cons_eje later reads those marks, refuses a query that cannot be right, and otherwise
 * runs it with the controls locked. Expo_cns does the like for an output, with the progress window
 * open, and Arma_aut joins these parts into a complete authorization queue.
 */
#include "framework/queryframes.h"

#include "core/params.h"
#include "core/ui.h"
#include "framework/actions.h"
#include "framework/activity.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

namespace velmor {

// The frame of the mode label starts hidden, and only the label is returned from it; the second
// frame is the one that takes the filters, as in Arma_aut.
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
    // An unaccepted key press travels from the focused widget up through its parents, so a filter
    // on several of them sees it more than once. It counts only at the focused widget, or at the
    // form when the focus is not on a widget inside it.
    const bool here = watched == f || (watched == form && (!f || !form->isAncestorOf(f)));
    const auto* k = static_cast<QKeyEvent*>(e);
    return here && k->key() == Qt::Key_F5
           && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

QString Capt_mod(const QString& caption) { return caption + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'); }

QString Capt_add(const QString& caption, const QString& words)
{
    // Words go before the base name: with base "Uno", "Ventas (Uno)" plus " del Mes" gives "Ventas
    // del Mes (Uno)". A caption without that ending gets the words at its end.
    const QString marker = Capt_mod(QString());
    return caption.endsWith(marker) ? Capt_mod(caption.chopped(marker.size()) + words) : caption + words;
}

Period Peri_add(Form* form, QGroupBox* frame)
{
    Period p{};
    p.from = form->addDate(frame, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    p.to = form->addDate(frame, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    // addDate hands back only the date box, so its label is looked up in the frame's form layout.
    // The pair is not registered here: Peri_val compares the dates only after Peri_ord.
    p.fromLabel = qobject_cast<QLabel*>(formLayoutOf(frame)->labelForField(p.from));
    p.toLabel = qobject_cast<QLabel*>(formLayoutOf(frame)->labelForField(p.to));
    p.fromLabel->setObjectName(QStringLiteral("Peri_lbl_desd"));
    p.toLabel->setObjectName(QStringLiteral("Peri_lbl_hast"));
    return p;
}

namespace {
const char* const PeriodEnd = "velmorPeriodEnd";
} // namespace

// The property holds a plain pointer, so `to` must still exist whenever Peri_val finds `from`.
void Peri_ord(QDateEdit* from, QDateEdit* to) { from->setProperty(PeriodEnd, QVariant::fromValue<QObject*>(to)); }

bool Peri_val(QWidget* within)
{
    for (QDateEdit* from : within->findChildren<QDateEdit*>()) {
        // A date box that never went through Peri_ord gives null here and is skipped. isHidden
        // tells of the box itself, isVisibleTo also of the frames between it and `within`. Equal
        // dates pass: a period from the 5th to the 5th is one day, from the 6th to the 5th is
        // refused.
        auto* to = qobject_cast<QDateEdit*>(from->property(PeriodEnd).value<QObject*>());
        // A period a mode hides (one date of its own) reads no end.
        if (!to || from->isHidden() || to->isHidden() || !to->isVisibleTo(within) || from->date() <= to->date())
            continue;
        Mens_box(QStringLiteral("La Fecha Desde es Posterior a la Fecha Hasta !!"), MB::Exclamation);
        from->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

namespace {
const char* const UnreadChoice = "unreadChoice";
}

// Cons_eje refuses to run while the reason is set; an empty `why` lifts the mark.
void Filt_ile(QWidget* choice, const QString& why) { choice->setProperty(UnreadChoice, why); }

// True means that the query was run, not that it found anything. The checks come before the
// locking, so a refusal leaves the controls usable for correction. `run` has to return normally,
// since the unlocking simply follows it.
bool Cons_eje(QGroupBox* parametros, QToolBar* bar, const std::function<void()>& run)
{
    for (const QWidget* w : parametros->findChildren<QWidget*>())
        if (const QString why = w->property(UnreadChoice).toString(); !why.isEmpty()) {
            Mens_box(why, MB::Critical);
            return false;
        }
    // A date or number the box refused is not read as the one it held before.
    if (Refu_pnl(parametros) || !Peri_val(parametros))
        return false;
    parametros->setEnabled(false);
    lockBar(bar, true);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    run();
    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(bar, false);
    parametros->setEnabled(true);
    return true;
}

bool isOutput(const QString& word)
{
    return word == Act::VistaPreliminar || word == Act::Imprimir || word == Act::Guardar || word == Act::Publicar
           || word == Act::Enviar;
}

// The word is marked and logged whatever the result; only the return value depends on what
// Sali_acc gives.
bool Sali_cns(Form* form, const QString& word)
{
    form->Acci_mar(word);
    Agre_trb(form, word, QString());
    return !Sali_acc(word).isEmpty();
}

void Expo_cns(QToolBar* bar, int rows, const std::function<bool()>& open, const std::function<void()>& fill)
{
    // Locked before the progress window opens, because Avan_prg processes events and a waiting
    // click could start a second export. For the same reason the bar is unlocked after the window
    // has closed.
    lockBar(bar, true);
    Avan_prg(QStringLiteral("I"), rows);
    // When `open` fails, nothing is filled or finished, but the window is still closed and the bar
    // unlocked below.
    if (open()) {
        fill();
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln();
    }
    Avan_prg(QStringLiteral("F"));
    lockBar(bar, false);
}

AuthQueue Arma_aut(Form* form, const QString& columns, const QVariantMap& icons,
                   const std::function<void(const QString&)>& command, const std::function<void()>& open,
                   const QDate& today)
{
    AuthQueue q{};
    q.Parametros = Arma_prm(form).Parametros;
    Grid filters(q.Parametros);
    q.Esta_trb = filters.put(
        new OptionGroup(q.Parametros, QStringLiteral("Esta_frm"), QStringLiteral("Estado"),
                        {{QStringLiteral("Esta_trb(0)"), QStringLiteral("&Pendientes"), QStringLiteral("P")},
                         {QStringLiteral("Esta_trb(1)"), QStringLiteral("&Todos"), QStringLiteral("T")}}),
        0, 0);
    q.Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 1);
    Grid period(q.Peri_frm);
    q.Fini_trb = period.field<QDateEdit>(QStringLiteral("Fini_trb"), QStringLiteral("Desde :"), {0, 0});
    q.Ffin_trb = period.field<QDateEdit>(QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"), {0, 1});
    filters.stretch(2);

    const Form::Results results =
        form->Arma_res(QStringLiteral("Detalle"),
                       {Act::Actualizar, Act::Sep, QStringLiteral("VerComprobante"), Act::Sep, Act::Autorizar, Act::Sep,
                        Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                       command);
    q.Anal_bar = results.bar;
    q.Anal_lvw = results.list;
    q.Anal_lvw->setRootIsDecorated(false);
    q.Anal_lvw->setProperty("ImageList", icons);
    Cols_lvw(q.Anal_lvw, columns);
    q.Anal_lvw->installEventFilter(form);
    // `open` is captured by value, as the reference parameter may be gone by the time of the
    // double click. It gets no line, so it has to find the current one itself.
    QObject::connect(q.Anal_lvw, &QTreeWidget::itemDoubleClicked, form, [open] { open(); });

    q.Esta_trb->setCode(QStringLiteral("P"));
    // The handler is attached only after the first code is set, so the period is hidden by hand to
    // match "P".
    q.Peri_frm->hide();
    // A copy of the pointer for the handler, which outlives the local q.
    QGroupBox* peri = q.Peri_frm;
    q.Esta_trb->onChange([peri](const QString& code) { peri->setVisible(code == QLatin1String("T")); });
    q.Fini_trb->setDate(today);
    q.Ffin_trb->setDate(today);
    // With "P" the period frame is hidden and Peri_val skips the pair; with "T" the order of the
    // dates is checked.
    Peri_ord(q.Fini_trb, q.Ffin_trb);
    return q;
}

} // namespace velmor
