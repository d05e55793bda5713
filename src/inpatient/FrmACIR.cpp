/*
 * Lists surgeries with their authorisation and lets the user authorise the selected one. The
 * filters feed Cons_aut, which refills the list; double click, Enter and the bar all lead to
 * Auto_cir, which takes the surgery's key from the row's first column. The list is refilled only
 * by running the query, so its rows may be older than the database, and Auto_cir asks the database
 * again before it writes.
 */
#include "inpatient/FrmACIR.h"

#include "admin/dispatch.h"
#include "core/params.h"
#include "core/recordset.h"
#include "framework/activity.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "inpatient/logic/surgeries.h"
#include "inpatient/queryform.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor {

namespace {
const QString VerComprobante = QStringLiteral("VerComprobante");
// The columns follow the order of the values Cons_aut puts in a row. Other methods read them by
// position: 0 is the key, 1 the surgery's number, 4 the patient's name; 0 and 5 carry no caption.
const QString Columns = QStringLiteral("      |<Cirugía   |<Fecha           |<CUIC            |<Paciente              "
                                       "                ||<Profesional                 |<Diagnóstico Preoperatorio   "
                                       "|<Autorizó      |<Fecha Aut.  ");
} // namespace

FrmACIR::FrmACIR() : Form(QStringLiteral("FrmACIR"), QStringLiteral("AUTORIZACIONES DE CIRUGÍAS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    Parametros = Arma_prm(this).Parametros;
    Grid filters(Parametros);
    Esta_trb = filters.put(
        new OptionGroup(Parametros, QStringLiteral("Esta_frm"), QStringLiteral("Estado"),
                        {{QStringLiteral("Esta_trb(0)"), QStringLiteral("&Pendientes"), QStringLiteral("P")},
                         {QStringLiteral("Esta_trb(1)"), QStringLiteral("&Todos"), QStringLiteral("T")}}),
        0, 0);
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 1);
    Grid period(Peri_frm);
    Fini_trb = period.field<QDateEdit>(QStringLiteral("Fini_trb"), QStringLiteral("Desde :"), {0, 0});
    Ffin_trb = period.field<QDateEdit>(QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"), {0, 1});
    filters.stretch(2);

    const Results results = Arma_res(QStringLiteral("Detalle"),
                                     {Act::Actualizar, Act::Sep, VerComprobante, Act::Sep, Act::Autorizar, Act::Sep,
                                      Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    QVariantMap icons;
    // These two names are the ones Cons_aut gives to its rows, urgent and not urgent.
    for (const QString& key : {QStringLiteral("Atencion"), QStringLiteral("Blanco")})
        icons.insert(key, actionIcon(key));
    Anal_lvw->setProperty("ImageList", icons);
    Cols_lvw(Anal_lvw, Columns);
    Anal_lvw->installEventFilter(this);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Auto_cir(); });

    // The code is set before the handler is attached, so the period has to be hidden by hand on
    // the next line to match it.
    Esta_trb->setCode(QStringLiteral("P"));
    Peri_frm->hide();
    Esta_trb->onChange([this](const QString& code) { Peri_frm->setVisible(code == QLatin1String("T")); });
    Fini_trb->setDate(QDate::currentDate());
    Ffin_trb->setDate(QDate::currentDate());
    Peri_ord(Fini_trb, Ffin_trb);
    Tabi_ord({Anal_lvw, Esta_trb->buttons()[0], Esta_trb->buttons()[1], static_cast<QWidget*>(Fini_trb), Ffin_trb});
    resize(twipsToPx(11400), twipsToPx(7200));
}

// No flag is kept for a running query: a disabled filter panel stands for it. Disabling the panel
// for another purpose would also block the query key in eventFilter.
bool FrmACIR::running() const { return !Parametros->isEnabled(); }

bool FrmACIR::eventFilter(QObject* watched, QEvent* e)
{
    // A key press that asks for the query starts no second one while the first is running.
    if (Tecl_act(this, watched, e) && !running())
        Cons_aut();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Auto_cir();
            // The key is consumed, so the list's own handling of Enter does not follow.
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmACIR::command(const QString& word)
{
    // The query comes before the check for rows, since it must work on an empty list; the words
    // after it need at least one row.
    if (word == Act::Actualizar) {
        Cons_aut();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Autorizar)
        Auto_cir();
    else if (word == VerComprobante && Anal_lvw->currentItem())
        if (Form* record = newForm(QStringLiteral("FrmCIRU")))
            record->Ver_cod(Anal_lvw->currentItem()->text(1));
}

void FrmACIR::Cons_aut()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        // The qualified name is needed: inside the class, plain Cons_aut is this method itself.
        // The first argument is true unless "T" is chosen, so pending surgeries are the default.
        const QList<AuthorisationRow> rows =
            velmor::Cons_aut(Esta_trb->code() != QLatin1String("T"), Fini_trb->date(), Ffin_trb->date());
        Anal_lvw->clear();
        for (const AuthorisationRow& r : rows) {
            QTreeWidgetItem* item =
                Agre_lvw(Anal_lvw, {QString::number(r.key), r.number, r.date.date().toString(DateShape), r.patient,
                                    r.patientName, r.member, r.memberName, r.diagnosis, r.authorisedBy,
                                    r.authorisedAt.isValid() ? regionalText(r.authorisedAt) : QString()});
            // An authorisation date that is not valid was left empty above; the icon marks urgency
            // and says nothing of authorisation.
            Icsm_lvw(item, r.urgent ? QStringLiteral("Atencion") : QStringLiteral("Blanco"));
        }
    });
}

void FrmACIR::Auto_cir()
{
    // Double click and Enter arrive here without passing through command, so the missing row is
    // checked again.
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
    if (Mens_box(QStringLiteral("Confirma la Autorización de la Cirugía para ") + row->text(4) + QStringLiteral(" !!"),
                 MB::OkCancel)
        != Answer::Ok)
        return;
    // Of two workstations authorising at once, the first stands and the second is told.
    if (!Ciru_aut(key, par().Usua_par))
        Mens_box(SurgeryAuthorised, MB::Exclamation);
}

} // namespace velmor
