/*
 * Shows surgeries in a list and authorises the selected one. Arma_aut builds the controls and
 * calls back into command and Auto_cir; command serves the toolbar words, Cons_aut refills the
 * list and Auto_cir writes the authorisation. Auto_cir leaves the list as it was, so a row may be
 * out of date until the next query.
 */
#include "inpatient/surgery/FrmACIR.h"

#include "admin/dispatch.h"
#include "core/params.h"
#include "core/recordset.h"
#include "framework/activity.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "inpatient/queryform.h"
#include "inpatient/surgery/logic/surgeries.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor {

namespace {
// The bars separate ten columns, which the cells added in Cons_aut must match in order. The first
// holds the key, and the one with an empty title between two bars holds the member's code, ahead
// of the name.
const QString Columns = QStringLiteral("      |<Cirugía   |<Fecha           |<CUIC            |<Paciente              "
                                       "                ||<Profesional                 |<Diagnóstico Preoperatorio   "
                                       "|<Autorizó      |<Fecha Aut.  ");
} // namespace

FrmACIR::FrmACIR() : Form(QStringLiteral("FrmACIR"), QStringLiteral("AUTORIZACIONES DE CIRUGÍAS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    // Cons_aut gives a row one of these two icon names, so another name used there needs its icon
    // loaded here.
    QVariantMap icons;
    for (const QString& key : {QStringLiteral("Atencion"), QStringLiteral("Blanco")})
        icons.insert(key, actionIcon(key));
    const AuthQueue q = Arma_aut(
        this, Columns, icons, [this](const QString& word) { command(word); }, [this] { Auto_cir(); },
        seams().now().date());
    Parametros = q.Parametros;
    Esta_trb = q.Esta_trb;
    Peri_frm = q.Peri_frm;
    Fini_trb = q.Fini_trb;
    Ffin_trb = q.Ffin_trb;
    Anal_bar = q.Anal_bar;
    Anal_lvw = q.Anal_lvw;
    Tabi_ord({Anal_lvw, Esta_trb->buttons()[0], Esta_trb->buttons()[1], static_cast<QWidget*>(Fini_trb), Ffin_trb});
    resize(twipsToPx(11400), twipsToPx(7200));
}

// The state is read from the parameter frame and not from a flag: whatever disables Parametros
// makes the form count as running.
bool FrmACIR::running() const { return !Parametros->isEnabled(); }

bool FrmACIR::eventFilter(QObject* watched, QEvent* e)
{
    // No query is started over one under way. The event still goes on to the checks below.
    if (Tecl_act(this, watched, e) && !running())
        Cons_aut();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Qt tells the main Return key from the keypad's Enter, so both are tested. Returning true
        // keeps the list from handling the key as well.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Auto_cir();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmACIR::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Cons_aut();
        return;
    }
    // Actualizar is served before this test because it is what fills an empty list; the words
    // below act on a row.
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Autorizar)
        Auto_cir();
    else if (word == Act::VerComprobante && Anal_lvw->currentItem())
        if (Form* record = newForm(QStringLiteral("FrmCIRU")))
            record->Ver_cod(Anal_lvw->currentItem()->text(1));
}

void FrmACIR::Cons_aut()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        // The first argument is false only for the code T. The namespace prefix is needed, since
        // the plain name would find the member function, which takes no arguments.
        const QList<AuthorisationRow> rows =
            velmor::Cons_aut(Esta_trb->code() != QLatin1String("T"), Fini_trb->date(), Ffin_trb->date());
        Anal_lvw->clear();
        for (const AuthorisationRow& r : rows) {
            QTreeWidgetItem* item =
                Agre_lvw(Anal_lvw, {QString::number(r.key), r.number, r.date.date().toString(DateShape), r.patient,
                                    r.patientName, r.member, r.memberName, r.diagnosis, r.authorisedBy,
                                    r.authorisedAt.isValid() ? regionalText(r.authorisedAt) : QString()});
            Icsm_lvw(item, r.urgent ? QStringLiteral("Atencion") : QStringLiteral("Blanco"));
        }
    });
}

void FrmACIR::Auto_cir()
{
    QTreeWidgetItem* row = Anal_lvw->currentItem();
    if (!row) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const int key = row->text(0).toInt();
    // The database decides, not the row: a row stale in the list is caught here.
    if (Ciru_esa(key)) {
        Mens_box(SurgeryAuthorised, MB::Exclamation);
        return;
    }
    // The question can stand open for a long time, so the check above is not enough and the result
    // of Ciru_aut is tested too.
    if (Mens_box(QStringLiteral("Confirma la Autorización de la Cirugía para ") + row->text(4) + QStringLiteral(" !!"),
                 MB::OkCancel)
        != Answer::Ok)
        return;
    // Of two workstations authorising at once, the first stands and the second is told.
    if (!Ciru_aut(key, par().Usua_par))
        Mens_box(SurgeryAuthorised, MB::Exclamation);
}

} // namespace velmor
