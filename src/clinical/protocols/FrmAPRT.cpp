/*
 * Lists protocols awaiting or past authorisation and authorises the one selected. The constructor
 * builds the parameter box and the result list and leads each way in to a common method: refreshes
 * end in Actu_lvw, while double click, Enter and the Autorizar button end in Auto_sel. Actu_lvw
 * turns the parameters into a ValidationFilter and puts the returned rows in the list unchanged.
 * The other methods then read cells by position, 0 as the key, 1 as the number and 4 as the
 * patient, so the row layout and these indexes must change together.
 */
#include "clinical/protocols/FrmAPRT.h"

#include "clinical/opening.h"
#include "clinical/protocols/laboprint.h"
#include "clinical/protocols/logic/protocolvalidation.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/listviews.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {} // namespace

FrmAPRT::FrmAPRT() : Form(QStringLiteral("FrmAPRT"), QStringLiteral("AUTORIZACIONES DE PROTOCOLOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    auto* row = new QHBoxLayout(Parametros);
    Esta_frm = new OptionGroup(Parametros, QStringLiteral("Esta_frm"), QStringLiteral("Estado"),
                               {{QStringLiteral("Esta_trb(0)"), QStringLiteral("&Pendientes"), QStringLiteral("P")},
                                {QStringLiteral("Esta_trb(1)"), QStringLiteral("&Todos"), QStringLiteral("T")}});
    row->addWidget(Esta_frm);
    Peri_frm = Fram_new(Parametros, QStringLiteral("Peri_frm"), QStringLiteral("Período"));
    row->addWidget(Peri_frm);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    row->addStretch(1);

    const Results results =
        Arma_res(QStringLiteral("Detalle"),
                 {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep, Act::Autorizar, Act::Sep,
                  Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->installEventFilter(this);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Auto_sel(); });

    // The period matters to the "T" choice alone, so its frame follows the option. It is also
    // hidden by hand after the code is set below, which keeps the first display right whether or
    // not setCode calls this handler.
    Esta_frm->onChange([this](const QString& code) { Peri_frm->setVisible(code == QLatin1String("T")); });
    Esta_frm->setCode(QStringLiteral("P"));
    Peri_frm->hide();
    // Both ends start at today, so switching to "T" without touching the dates asks for one day.
    const QDate today = seams().now().date();
    Fini_trb->setDate(today);
    Ffin_trb->setDate(today);
    Peri_ord(Fini_trb, Ffin_trb);
    Cols_lvw(Anal_lvw, validationColumns());
    Tabi_ord(QList<QWidget*>{Anal_lvw, Esta_frm->button(QStringLiteral("P")), Esta_frm->button(QStringLiteral("T")),
                             Fini_trb, Ffin_trb});
    resize(twipsToPx(11400), twipsToPx(7200));
}

// The enabled state of Parametros doubles as the busy flag; there is no separate member to keep in
// step. Code that disables this box for another reason would also block the refresh in
// eventFilter.
bool FrmAPRT::running() const { return !Parametros->isEnabled(); }

bool FrmAPRT::eventFilter(QObject* watched, QEvent* e)
{
    // A refresh asked for while a query is running is dropped, not queued. The event is not
    // consumed here and goes on to the checks below.
    if (Tecl_act(this, watched, e) && !running())
        Actu_lvw();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Auto_sel();
            // Returning true ends the handling of Enter, so the tree does not act on the same key
            // press after Auto_sel.
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmAPRT::Actu_lvw()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        ValidationFilter f;
        f.user = par().Usua_par;
        // Anything but "T" counts as pending, including an empty code, so the narrower query is
        // the fallback.
        f.pending = Esta_frm->code() != QLatin1String("T");
        f.from = Fini_trb->date();
        f.to = Ffin_trb->date();
        // The qualifier is required: inside this method a plain Actu_lvw names the member, which
        // takes no filter. The rows are fetched before the list is cleared, so the old ones stay
        // until the new ones are there.
        const QList<QStringList> rows = velmor::Actu_lvw(f);
        Anal_lvw->clear();
        for (const QStringList& r : rows) {
            QList<QVariant> values;
            for (const QString& c : r)
                values << c;
            Agre_lvw(Anal_lvw, values);
        }
    });
}

void FrmAPRT::command(const QString& word)
{
    Anal_bar->setProperty("Tag", word);
    // Refreshing comes before the empty-list check because it is the action that can fill an empty
    // list.
    if (word == Act::Actualizar) {
        Actu_lvw();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::VerComprobante) {
        if (const QTreeWidgetItem* item = Anal_lvw->currentItem())
            Abre_frm(QStringLiteral("FrmPROT"), QStringLiteral("Prot_trb"), item->text(1), Act::Ver);
        return;
    }
    if (word == Act::Autorizar)
        Auto_sel();
    // The list's own outputs are not offered: these buttons do nothing, and say nothing.
}

// Works in two stages: an authorised protocol is announced and printed without a question, any
// other needs an Ok before Auto_prt tries it. The list is not queried again afterwards, so the row
// stays where it was until the next refresh.
void FrmAPRT::Auto_sel()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    // A filled list can still have no current row; then nothing happens and no message appears.
    if (!item)
        return;
    const int key = item->text(0).toInt();
    const QString patient = item->text(4);
    // Authorisation is looked up by key and not taken from a list cell, since the list may be
    // older than the protocol's present state.
    if (!Fech_aut(key).isEmpty()) {
        Mens_box(QStringLiteral("Protocolo ya Autorizado !!"), MB::Exclamation);
        Impr_prt(key);
        return;
    }
    if (Mens_box(QStringLiteral("Confirma la Autorización del Protocolo para ") + patient + QStringLiteral(" !!"),
                 MB::OkCancel)
        != Answer::Ok)
        return;
    const QString detail = item->text(1) + QStringLiteral(" - ") + patient;
    // The callback captures detail by reference, so it may run only during this call. The outcome
    // comes from Auto_prt itself, because the state can change between the check above and the
    // user's answer.
    switch (Auto_prt(this, key, par().Usua_par, [&] { Agre_trb(this, Act::Autorizar, detail); })) {
    case Validation::Validated:
        Impr_prt(key);
        break;
    case Validation::Already:
        // Another workstation validated it while the question was open.
        Mens_box(QStringLiteral("Protocolo ya Autorizado !!"), MB::Exclamation);
        Impr_prt(key);
        break;
    case Validation::Missing:
        Mens_box(QStringLiteral("El Protocolo ya no se Encuentra Finalizado !!"), MB::Exclamation);
        break;
    // A refusal ends without a message from this form and without printing.
    case Validation::Refused:
        break;
    case Validation::Failed:
        Mens_fal();
        break;
    }
}

} // namespace velmor
