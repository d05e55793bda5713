/*
 * Edits one surgery as a master record and a detail record joined by ciru_rgt, with the team kept
 * in rows of its own. Typing a number leads to Ciru_lee, which refills the team lists, the patient
 * and the bound fields, and then Leer_int adds the admission. Saving goes through Vali_frm and
 * then Grab_frm: the bound records are written first, and Ciru_grb follows with what the bindings
 * do not carry, namely the patient, the plain texts and the ticked members. That order matters,
 * because Ciru_grb needs the surgery's key. Cancelling and deleting take the rule set in the
 * constructor.
 */
#include "inpatient/surgery/FrmCIRU.h"

#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/required.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/logic/reservations.h"
#include "inpatient/numberbox.h"
#include "inpatient/surgery/logic/surgeries.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {
// Shared by the proposal in actionSet and by the save in Grab_frm, since the numbers can run out
// at either moment.
const QString Exhausted = QStringLiteral("Se Agotó la Numeración de Cirugías !!");

// The team items are keyed by the member's key followed by "E".
constexpr int KeyRole = Qt::UserRole;

// The choices for a new surgery: patients whose inte_rgt points to an existing admission. A null
// inte_rgt matches nothing, so patients without an admission are left out; they can still be
// reached through the number box, see Paci_num.
const QString Admitted = QStringLiteral("select paci_pac, nomb_pac from [PACIENTE_PRIN] p where exists "
                                        "(select 1 from [INTERNAC_PRIN] i where i.inte_rgt = p.inte_rgt) "
                                        "order by nomb_pac");

} // namespace

FrmCIRU::FrmCIRU() : Form(QStringLiteral("FrmCIRU"), QStringLiteral("CIRUGIAS"))
{
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});
    Ciru_trb = rec.key(addCode(QStringLiteral("Ciru_frm"), QStringLiteral("Ciru_trb"), QStringLiteral("Nº Cirugía")),
                       QStringLiteral("ciru_cir"), QStringLiteral("Cirugía"));
    Busq_box(Ciru_trb, QStringLiteral("CIRU"));

    Grid grid(Datos());
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 0);
    auto* paciRow = new QHBoxLayout(paci);
    Paci_cbx = Ctrl_new<QComboBox>(paci, QStringLiteral("Paci_cbx"));
    Paci_trb = Ctrl_new<QLineEdit>(paci, QStringLiteral("Paci_trb"));
    Paci_trb->hide();
    Nomb_pac = Ctrl_new<QLineEdit>(paci, QStringLiteral("Nomb_pac"));
    Nomb_pac->hide();
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    paciRow->setStretch(0, 1);
    Admi_trb = grid.field<QLineEdit>(QStringLiteral("Admi_trb"), QStringLiteral("Nº Admis."), {0, 1});
    Plaz_trb = grid.field<QLineEdit>(QStringLiteral("Plaz_trb"), QStringLiteral("Plaza"), {0, 2});
    Admi_trb->setEnabled(false);
    Plaz_trb->setEnabled(false);
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 3}), true);

    auto* tabs = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 4);
    QWidget* main = Page_add(tabs, QStringLiteral("Prin_pag"), QStringLiteral("P&rincipal"));
    Grid page(main);
    QGroupBox* diag =
        page.frame(QStringLiteral("Diag_frm_preo"), QStringLiteral("Diagnóstico Pre-Operatorio"), 0, 0, 1, 3);
    // Unlike the considerations, the diagnosis is upper-cased as typed.
    Diag_trb_preo =
        deta.bind(addRich(diag, QStringLiteral("Diag_trb_preo"), QString()), QStringLiteral("diag_cid_preo_rtfs"));
    Diag_trb_preo->setMinimumHeight(80);
    QGroupBox* cons =
        page.frame(QStringLiteral("Deta_frm"), QStringLiteral("Consideraciones Generales"), {1, 0, 1, 3}, Lay::Stack);
    auto* bar = Ctrl_new<QToolBar>(cons, QStringLiteral("Deta_bar"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Deta_trb_ = deta.bind(Rich_box(cons, QStringLiteral("Deta_trb"), bar), QStringLiteral("deta_cid_rtfs"));
    Deta_trb_->setMinimumHeight(80);
    Tcir_trb =
        page.put(new OptionGroup(main, QStringLiteral("Tcir_frm"), QStringLiteral("Modalidad"),
                                 {{QStringLiteral("Tcir_trb(0)"), QStringLiteral("Programada"), QStringLiteral("P")},
                                  {QStringLiteral("Tcir_trb(1)"), QStringLiteral("Urgencia"), QStringLiteral("U")}}),
                 2, 0);
    Esta_trb =
        page.put(new OptionGroup(main, QStringLiteral("Esta_frm"), QStringLiteral("Estado"),
                                 {{QStringLiteral("Esta_trb(0)"), QStringLiteral("Pendiente"), QStringLiteral("P")},
                                  {QStringLiteral("Esta_trb(1)"), QStringLiteral("Finalizada"), QStringLiteral("F")}}),
                 2, 1);
    // The stored values are the one-letter codes of the options, not their captions. Ciru_pen
    // selects on esta_cir = 'P', so changing the code of "Pendiente" here would empty that list.
    rec.bind(Tcir_trb, QStringLiteral("tcir_cir"));
    rec.bind(Esta_trb, QStringLiteral("esta_cir"));
    Tpcr_cbx = page.field<QComboBox>(rec, QStringLiteral("Tpcr_cbx"), QStringLiteral("Tipo de Cirugía"),
                                     QStringLiteral("tpcr_rgt"), {2, 2});
    page.stretch(2);

    QWidget* team = Page_add(tabs, QStringLiteral("Equi_pag"), QStringLiteral("Equipo de Cirugía"));
    Grid lists(team);
    const QStringList captions{QStringLiteral("Cirujanos"), QStringLiteral("Ayudantes"),
                               QStringLiteral("Anestesiólogos"), QStringLiteral("Otros Colaboradores")};
    // The index of a list must agree with teamList: 0 surgeons, 1 assistants, 2 anaesthetists, 3
    // everyone else. It also gives the place in a grid of two columns, so list 2 goes to row 1,
    // column 0.
    for (int i = 0; i < 4; ++i) {
        QGroupBox* frame = lists.frame(QStringLiteral("Equi_frm(%1)").arg(i), captions[i], {i / 2, i % 2}, Lay::Stack);
        Equi_lvw[i] = Ctrl_new<QTreeWidget>(frame, QStringLiteral("Equi_lvw(%1)").arg(i));
        Equi_lvw[i]->setRootIsDecorated(false);
        Cols_lvw(Equi_lvw[i], QStringLiteral("<Profesional") + QString(59, QLatin1Char(' ')));
    }
    grid.stretch(0);

    Llen_mae(Tpcr_cbx, QStringLiteral("TIPOCIRU_PRIN"), QStringLiteral("<NINGUNO>"), true);
    connect(Paci_cbx, &QComboBox::activated, this, [this] { Leer_int(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (const ComboCode patient = Codi_cbx(Paci_cbx); !patient.isEmpty())
            FrmPACI::Ver_pac(patient.text());
    });
    // The number box stays hidden until the lookup is asked for; Paci_num hides it again once a
    // patient has been found.
    setLookup(Paci_cbx, [this] {
        Paci_trb->show();
        Paci_trb->setFocus();
    });
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));
    for (QWidget* w : {static_cast<QWidget*>(Ciru_trb), static_cast<QWidget*>(Paci_trb)})
        w->installEventFilter(this);

    // Two values no control is bound to. The aliases must stay as they are, because Ciru_lee finds
    // both columns by name.
    rec.readAlso(QStringLiteral("[CIRUGIAS_PRIN].fech_cir as fech_cir"));
    rec.readAlso(QStringLiteral("(select paci_pac from [PACIENTE_PRIN] x where x.paci_rgt = [CIRUGIAS_PRIN].paci_rgt) "
                                "as paci_pac"));
    rec.join(deta, QStringLiteral("ciru_rgt"));
    // Deleting removes the rows of the surgery itself through Ciru_eli, while the other actions
    // that reach the rule go through Baja_gen. The charges are touched only after Baja_gen reports
    // Done, so a refused cancellation leaves them as they were.
    rec.rule([this](const QString& action, const QString&) -> Baja {
        if (action == Act::Eliminar)
            return Ciru_eli(rec.key()) ? Baja{Baja::Outcome::Done, {}} : Baja{Baja::Outcome::Failed, {}};
        const Baja done = Baja_gen(action, QStringLiteral("[CIRUGIAS_PRIN].ciru_rgt"), Lite_rgt(rec.key()), QString());
        // The charges follow the surgery out of billing and back.
        if (done.outcome == Baja::Outcome::Done && !Aran_anu(SurgeryOrigin, rec.key()))
            return {Baja::Outcome::Failed, {}};
        return done;
    });
    setRecord(rec, Paci_cbx);
    CodeRead read = rec.codeRead(Paci_cbx);
    // The typed number is brought to the same form that Grab_frm hands to Liqu_ctr, so that
    // reading and the check on liquidated charges look for the same surgery.
    read.normalise = [](const QString& typed) { return Nume_och(typed); };
    read.fill = [this](const Recordset* row) { Ciru_lee(row); };
    setCodeRead(read);
    Tabi_ord({Ciru_trb, Paci_cbx, Fech_trb, Diag_trb_preo, Tpcr_cbx, Deta_trb_});
    resize(780, 600);
}

// Refills the four lists from the number in the code box. Equi_lee returns all the active members,
// not just those of this surgery, so a number without a surgery still shows everyone, with no
// ticks.
void FrmCIRU::Equi_lle()
{
    for (QTreeWidget* list : Equi_lvw)
        list->clear();
    for (const TeamMember& m : velmor::Equi_lee(Ciru_trb->text())) {
        auto* item = new QTreeWidgetItem(Equi_lvw[teamList(m.roleCode)], {teamText(m)});
        // The key 57 is kept as "57E"; Grab_frm cuts the last character off to get the number
        // back, so the two must change together.
        item->setData(0, KeyRole, QString::number(m.key) + QLatin1Char('E'));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, m.ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Shows the surgery read, or prepares a blank one when row is null. A stored surgery gets a list
// holding just its own patient, who may have been discharged since and so be missing from
// Admitted; a new one gets the whole list with nobody chosen.
void FrmCIRU::Ciru_lee(const Recordset* row)
{
    Equi_lle();
    Paci_trb->hide();
    Nomb_pac->clear();
    if (row)
        Llen_cbx(Paci_cbx,
                 QStringLiteral("select paci_pac, nomb_pac from [PACIENTE_PRIN] where paci_pac = %1")
                     .arg(Lite_txt(row->text(row->fieldIndex(QStringLiteral("paci_pac"))))),
                 row->text(row->fieldIndex(QStringLiteral("paci_pac"))));
    else {
        Llen_cbx(Paci_cbx, Admitted, QString());
        Paci_cbx->setCurrentIndex(-1);
    }
    rec.read(row);
    if (!row) {
        Tcir_trb->setCode(QStringLiteral("P"));
        Esta_trb->setCode(QStringLiteral("P"));
    } else {
        // A surgery stored without modality or state is shown with the defaults of a new one, so
        // saving it again writes "P" in both.
        if (Tcir_trb->code().isEmpty())
            Tcir_trb->setCode(QStringLiteral("P"));
        if (Esta_trb->code().isEmpty())
            Esta_trb->setCode(QStringLiteral("P"));
    }
    // A surgery without a date, like a new one, shows today's.
    const QVariant date = row ? row->field(QStringLiteral("fech_cir")) : QVariant();
    Fech_trb->setText((date.isNull() ? seams().now().date() : date.toDate()).toString(DateShape));
    // Has to come after rec.read: Leer_int looks at whether the diagnosis is empty, and before the
    // read it would be judging the text of the surgery shown earlier.
    Leer_int();
}

// Works from the patient chosen in the list, and without one clears both boxes, since an empty
// OpenAdmission is used. The admission shown is the one the patient has now, not the one saved
// with the surgery. The call is qualified because this method hides the function of the same name.
void FrmCIRU::Leer_int()
{
    const ComboCode patient = Codi_cbx(Paci_cbx);
    const OpenAdmission a = patient.isEmpty() ? OpenAdmission{} : velmor::Leer_int(patient.text());
    Admi_trb->setText(a.number);
    Plaz_trb->setText(a.bed);
    // A diagnosis already typed is the user's: only an empty one takes the admission's.
    if (!a.diagnosis.isEmpty() && plainText(Diag_trb_preo).trimmed().isEmpty())
        setRichText(Diag_trb_preo, a.diagnosis);
}

// Accepts a patient typed by number. The list is then replaced by that single patient, which is
// how someone outside Admitted can be chosen. When Paci_fnc gives no name the method stops before
// changing the list, and the box stays open for another try.
void FrmCIRU::Paci_num()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    // Only the actions that store something pass today's date to Paci_fnc; the others pass a null
    // date.
    const bool writes = action() == Act::Nuevo || action() == Act::Abrir;
    const QString name = Paci_fnc(Paci_trb, QStringLiteral("O"), true, writes ? seams().now().date() : QDate());
    if (name.isEmpty())
        return;
    Nomb_pac->setText(name);
    Llen_cbx(Paci_cbx,
             QStringLiteral("select paci_pac, nomb_pac from [PACIENTE_PRIN] where paci_pac = %1")
                 .arg(Lite_txt(Paci_trb->text())),
             Paci_trb->text());
    Leer_int();
    Paci_trb->hide();
    Paci_cbx->setFocus();
}

void FrmCIRU::actionSet(const QString& action) { Nume_prp(this, Ciru_trb, action, Exhausted, Ciru_ult); }

bool FrmCIRU::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Ciru_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Ciru_trb);
    if (watched == Paci_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Paci_trb);
    // The search runs only for a visible box with something in it. Paci_num itself hides the box
    // and moves the focus, and the visibility test keeps a hidden box from starting the search
    // again.
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e) && Paci_trb->isVisible()
        && !Paci_trb->text().trimmed().isEmpty())
        Paci_num();
    return Form::eventFilter(watched, e);
}

QStringList FrmCIRU::confirmedActions() const { return Form::confirmedActions() << Act::Imprimir; }

// Cbx_req stands first in the return so that it runs even if the base check has failed; with the
// operands swapped, a missing patient would go unchecked until the other fields were right.
bool FrmCIRU::Vali_frm(const QString& action)
{
    const bool valid = Form::Vali_frm(action);
    return Cbx_req(Paci_cbx) && valid;
}

// Identifies the surgery in one line, such as "120 - 4511  " followed by the patient's name. The
// considerations box is called Deta_trb_ because this method already has the name.
QString FrmCIRU::Deta_trb(const QString&) const
{
    return Ciru_trb->text() + QStringLiteral(" - ") + Codi_cbx(Paci_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Paci_cbx);
}

bool FrmCIRU::Grab_frm(const QString& action)
{
    // Checked inside the lock, so that a liquidation that took a line meanwhile is seen.
    if (Liqu_ctr(action, SurgeryOrigin, Nume_och(Ciru_trb->text())))
        return refuse(QStringLiteral("Existen Cargos Liquidados !!"));
    // Printing stores nothing, but it does pass the check on liquidated charges above.
    if (action == Act::Imprimir)
        return true;
    if (action == Act::Nuevo) {
        // The number is asked for again at the save, because the one proposed when the action was
        // chosen may have been taken by another user. An empty answer means there are none left.
        const QString next = Ciru_ult(1);
        if (next.isEmpty())
            return refuse(Exhausted);
        Ciru_trb->setText(next);
    }
    if (!Grab_rec(rec, action))
        return false;
    // The patient, the texts and the team are rewritten only when the surgery is created or
    // edited.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // The key is taken after Grab_rec, as a new surgery has none before that. The diagnosis and
    // details go as plain text, beside the formatted versions that the bound fields store.
    SurgeryData s{.key = rec.key(),
                  .patient = Codi_cbx(Paci_cbx).text(),
                  .diagnosis = plainText(Diag_trb_preo),
                  .details = plainText(Deta_trb_),
                  .team = {}};
    // Gathers the ticks of the four lists into one list of keys. The role is not stored with the
    // surgery: it belongs to the member, and Equi_lle works it out again on each read.
    for (QTreeWidget* list : Equi_lvw)
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (const QTreeWidgetItem* item = list->topLevelItem(i); item->checkState(0) == Qt::Checked)
                s.team << item->data(0, KeyRole).toString().chopped(1).toInt();
    return Ciru_grb(s);
}

} // namespace velmor
