/*
 * Edits reservations: a patient, a type of bed, optionally one bed, a period and the requirements
 * ticked. Reading a number leads to Rese_lee, which loads the record and has Tpla_cho rebuild the
 * beds and requirements of its type before the stored ones are selected. On saving, Vali_frm
 * checks the fields, and Grab_frm tests the period and bed, writes rec with its joined deta and
 * ends with Rese_grb, which needs the record's key. Cancelling and deleting pass through the rule
 * set in the constructor.
 */
#include "inpatient/beds/FrmRESE.h"

#include "admin/dispatch.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/logic/beds.h"
#include "inpatient/beds/logic/reservations.h"
#include "inpatient/detailtext.h"
#include "inpatient/momentboxes.h"
#include "inpatient/numberbox.h"
#include "lookups/logic/patientkey.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmor {

namespace {
// Told both when actionSet proposes a number and when Grab_frm takes one.
const QString Exhausted = QStringLiteral("Se Agotó la Numeración de Reservas !!");

// The requirement items are keyed by their number followed by "R".
constexpr int KeyRole = Qt::UserRole;
} // namespace

FrmRESE::FrmRESE() : Form(QStringLiteral("FrmRESE"), QStringLiteral("RESERVAS DE PLAZAS"))
{
    Arma_bar({Act::ABM});
    Rese_trb = rec.key(addCode(QStringLiteral("Rese_frm"), QStringLiteral("Rese_trb"), QStringLiteral("Nº Reserv.")),
                       QStringLiteral("rese_res"), QStringLiteral("Reserva"));
    setLookup(Rese_trb, [this] { Busq_abr(QStringLiteral("RESE"), Rese_trb, QStringLiteral("RES")); });

    Grid grid(Datos());
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 0, 1, 2);
    auto* paciRow = new QHBoxLayout(paci);
    const QString patients = QStringLiteral("PACIENTE_PRIN");
    Paci_trb = rec.refer(Ctrl_new<QLineEdit>(paci, QStringLiteral("Paci_trb")), QStringLiteral("paci_rgt"), patients,
                         QStringLiteral("paci_rgt"), QStringLiteral("paci_pac"));
    Nomb_pac = rec.show(Ctrl_new<QLineEdit>(paci, QStringLiteral("Nomb_pac")), QStringLiteral("paci_rgt"), patients,
                        QStringLiteral("paci_rgt"), QStringLiteral("nomb_pac"));
    Nomb_pac->setEnabled(false);
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    paciRow->setStretch(1, 1);
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 2}), true);

    QGroupBox* tpla = grid.frame(QStringLiteral("Tpla_frm"), QStringLiteral("Tipo de Plaza"), 1, 0);
    auto* tplaRow = new QHBoxLayout(tpla);
    Tpla_cbx = rec.bind(Ctrl_new<QComboBox>(tpla, QStringLiteral("Tpla_cbx")), QStringLiteral("tpla_rgt"),
                        Bind::Required, QStringLiteral("Tipo de Plaza"));
    Tpla_acc = Ctrl_new<QPushButton>(tpla, QStringLiteral("Tpla_acc"));
    Tpla_acc->setIcon(actionIcon(Act::Ver));
    tplaRow->setStretch(0, 1);
    Plaz_cbx = grid.field<QComboBox>(rec, QStringLiteral("Plaz_cbx"), QStringLiteral("Plaza"),
                                     QStringLiteral("plaz_rgt"), {1, 1, 1, 2});

    // The two moments are not bound to rec: Rese_lee fills them from the extra columns read below,
    // and Grab_frm hands their values to Rese_grb.
    inic = Moment::add(*this, grid, QStringLiteral("inic"), QStringLiteral("Fecha de Ingreso"), 2, 0);
    fina = Moment::add(*this, grid, QStringLiteral("fina"), QStringLiteral("Fecha de Egreso"), 2, 1);
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_rsd"), {2, 2});

    QGroupBox* requ = grid.frame(QStringLiteral("Requ_frm"), QStringLiteral("Requerimientos"), {3, 0}, Lay::Row);
    Requ_lvw = Ctrl_new<QTreeWidget>(requ, QStringLiteral("Requ_lvw"));
    Requ_lvw->setRootIsDecorated(false);
    Cols_lvw(Requ_lvw, QStringLiteral("<Requerimiento") + QString(40, QLatin1Char(' ')));
    Deta_trb_ = deta.bind(Deta_add(grid, 3, 1, 2), QStringLiteral("deta_rsd_rtfs"));
    grid.stretch(1);

    Llen_mae(Tpla_cbx, QStringLiteral("TIPOPLAZ_PRIN"), {}, true);
    Llen_mae(Plaz_cbx, QStringLiteral("PLAZAS_PRIN"), QStringLiteral("<NINGUNA>"), true);
    // activated is emitted for a choice made by the user, not for one made by code, so Rese_lee
    // has to call Tpla_cho itself.
    connect(Tpla_cbx, &QComboBox::activated, this, [this] { Tpla_cho(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Paci_trb->text().trimmed().isEmpty())
            FrmPACI::Ver_pac(Paci_trb->text());
    });
    connect(Tpla_acc, &QPushButton::clicked, this, [this] {
        // Without a chosen type no calendar is created, and the null pointer ends the handler.
        const ComboCode type = Codi_cbx(Tpla_cbx);
        Form* calendar = type.isEmpty() ? nullptr : newForm(QStringLiteral("FrmCDIS"));
        if (!calendar)
            return;
        // The type is selected before the calendar is shown, so it opens on the one chosen here. A
        // calendar without such a combo is shown as it is.
        if (auto* combo = calendar->findChild<QComboBox*>(QStringLiteral("Tpla_cbx")))
            Sele_cbx(combo, type.text());
        Most_frm(calendar);
    });
    for (QWidget* w : {static_cast<QWidget*>(Rese_trb), static_cast<QWidget*>(Paci_trb)})
        w->installEventFilter(this);

    // These columns have no bound control or need a second reading, so they get names by which
    // Rese_lee can fetch them from the row.
    rec.readAlso(QStringLiteral("[RESERVAS_PRIN].fech_res as fech_res"));
    rec.readAlso(QStringLiteral("[RESERVAS_PRIN].fech_res_inic as fech_res_inic"));
    rec.readAlso(QStringLiteral("[RESERVAS_PRIN].fech_res_fina as fech_res_fina"));
    // The bed is also bound as plaz_rgt, but Tpla_cho refills its combo after the read and loses
    // that selection; this copy lets Rese_lee restore it.
    rec.readAlso(QStringLiteral("[RESERVAS_PRIN].plaz_rgt as plaz_res"));
    rec.join(deta, QStringLiteral("rese_rgt"));
    rec.rule([this](const QString& action, const QString&) -> Baja {
        const QString number = Nume_och(Rese_trb->text());
        // Cancelling is done entirely by Rese_anu and skips Baja_gen. A failure with a reason
        // becomes a refusal that shows it; one without a reason is reported as failed.
        if (action == Act::Anular) {
            QString why;
            if (Rese_anu(number, &why))
                return {Baja::Outcome::Done, {}};
            return {why.isEmpty() ? Baja::Outcome::Failed : Baja::Outcome::Refused, why};
        }
        // Rese_lib has to succeed before the rows go, as it works from the reservation's number.
        // If it fails, nothing is deleted.
        if (action == Act::Eliminar && !Rese_lib(number))
            return {Baja::Outcome::Failed, {}};
        return Baja_gen(action,
                        QStringLiteral("[RESERVAS_PRIN].rese_rgt,[RESERVAS_DETA].rese_rgt,[RESERVAS_REQU].rese_rgt"),
                        Lite_rgt(rec.key()), QString());
    });
    setRecord(rec, Paci_trb);
    CodeRead read = rec.codeRead(Paci_trb);
    // Typed numbers are brought to the same form that the rule and Grab_frm use when they pass a
    // number on.
    read.normalise = [](const QString& typed) { return Nume_och(typed); };
    read.fill = [this](const Recordset* row) { Rese_lee(row); };
    setCodeRead(read);
    Tabi_ord({Rese_trb, Paci_trb, Fech_trb, Tpla_cbx, Plaz_cbx, inic.date, inic.time, fina.date, fina.time, Obse_trb,
              Requ_lvw, Deta_trb_});
    resize(760, 560);
}

void FrmRESE::Tpla_cho()
{
    const QString type = Codn_cbx(Tpla_cbx);
    // The bed list is narrowed to the type and keeps its entry for no bed. The type goes unquoted
    // into this condition and the query below, so it has to be numeric text.
    Llen_mae(Plaz_cbx, QStringLiteral("PLAZAS_PRIN"), QStringLiteral("<NINGUNA>"), true,
             QStringLiteral("tpla_rgt = %1").arg(type));
    // Without this the requirements of the previous type would stay in the list. Ticks already
    // made are lost with them.
    Requ_lvw->clear();
    for (Recordset rs = Abre_rst(QStringLiteral("select rtpl_tpq, nomb_tpq from [TIPOPLAZ_REQU] where tpla_rgt = %1 "
                                                "order by orde_tpq, rtpl_tpq")
                                     .arg(type));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        auto* item = new QTreeWidgetItem(Requ_lvw, {rs.text(1)});
        // Requirement 12 is stored as "12R"; readers cut the last character with chopped(1) before
        // converting it back to a number.
        item->setData(0, KeyRole, rs.text(0) + QLatin1Char('R'));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the check box once the item has a check state; the flag alone is not enough.
        item->setCheckState(0, Qt::Unchecked);
    }
}

void FrmRESE::Rese_lee(const Recordset* row)
{
    // The order matters: the read selects the type, Tpla_cho builds the lists of that type, and
    // then the stored bed and ticks can be found in them.
    rec.read(row);
    Tpla_cho();
    if (!row) {
        const QDateTime now = seams().now();
        // A number without a stored reservation starts with today's date and with both moments at
        // the present time, for the user to change.
        Fech_trb->setText(now.date().toString(DateShape));
        inic.show(now);
        fina.show(now);
        return;
    }
    Sele_cbx(Plaz_cbx, row->text(row->fieldIndex(QStringLiteral("plaz_res"))));
    Fech_trb->setText(row->field(QStringLiteral("fech_res")).toDate().toString(DateShape));
    inic.show(row->field(QStringLiteral("fech_res_inic")).toDateTime());
    fina.show(row->field(QStringLiteral("fech_res_fina")).toDateTime());
    // The requirements asked for stay ticked, so that saving again keeps them.
    const QList<int> asked = Rese_req(rec.key());
    // A requirement asked for earlier that the type no longer lists has no item to tick, so
    // Grab_frm will not collect it.
    for (int i = 0; i < Requ_lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Requ_lvw->topLevelItem(i);
        if (asked.contains(item->data(0, KeyRole).toString().chopped(1).toInt()))
            item->setCheckState(0, Qt::Checked);
    }
}

// The number shown here is a proposal; Grab_frm asks Rese_ult again when a new reservation is
// saved.
void FrmRESE::actionSet(const QString& action) { Nume_prp(this, Rese_trb, action, Exhausted, Rese_ult); }

bool FrmRESE::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Rese_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Rese_trb);
    if (watched == Paci_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Paci_trb);
    // Leaving the enabled box normalises the patient's code first, because Paci_fnc works from the
    // box, and then shows the name it returns.
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e) && Paci_trb->isEnabled()) {
        Paci_trb->setText(Norm_txt(Paci_trb->text()));
        Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O"), true));
    }
    return Form::eventFilter(watched, e);
}

bool FrmRESE::Vali_frm(const QString& action)
{
    // Every check runs, each painting and telling its own field.
    bool valid = Form::Vali_frm(action);
    // The name is looked up again, since the code may have changed without the focus leaving its
    // box. An empty name makes the patient invalid.
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O")));
    valid = !Nomb_pac->text().isEmpty() && valid;
    // The call stands to the left of && on purpose: with valid already false, "valid &&
    // fina.check()" would skip the check and its message.
    valid = fina.check() && valid;
    valid = inic.check() && valid;
    return valid;
}

QString FrmRESE::Deta_trb(const QString&) const
{
    return Rese_trb->text() + QStringLiteral(" - ") + Paci_trb->text() + QStringLiteral("  ") + Nomb_pac->text();
}

bool FrmRESE::Grab_frm(const QString& action)
{
    // Other actions, such as deleting, need no period or bed; they skip the checks and end after
    // Grab_rec.
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    Reservation wanted;
    if (writes) {
        wanted.from = inic.value();
        wanted.to = fina.value();
        // The period is tested first, as this needs nothing but the two values on the form.
        if (!longEnough(wanted.from, wanted.to))
            return refuse(ShortStay, MB::Exclamation);
        wanted.patient = Paci_key(Paci_trb->text());
        // toInt returns 0 for text that is no number, so an entry without a code leaves the
        // reservation with bed 0.
        wanted.bed = Codi_cbx(Plaz_cbx).text().toInt();
        // Checked inside the save lock, just before the slots are marked: no other workstation
        // can place a patient in between.
        if (const QString why = Rese_why(wanted); !why.isEmpty())
            return refuse(why);
    }
    if (action == Act::Nuevo) {
        // The number is taken anew at saving, because another workstation may have used the
        // proposed one meanwhile. The box is updated before Grab_rec, which writes the key from
        // it.
        const QString next = Rese_ult(1);
        if (next.isEmpty())
            return refuse(Exhausted);
        Rese_trb->setText(next);
    }
    // An edited reservation may have moved to another bed or period, so its earlier hold is
    // released before the new one is written by Rese_grb. A failure here stops the save.
    if (action == Act::Abrir && !Rese_lib(Nume_och(Rese_trb->text())))
        return false;
    if (!Grab_rec(rec, action))
        return false;
    if (!writes)
        return true;
    // The key is read after Grab_rec, because a new reservation has no stored record before that.
    wanted.key = rec.key();
    // Unticked requirements are left out; if none is ticked, the list stays empty.
    for (int i = 0; i < Requ_lvw->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = Requ_lvw->topLevelItem(i); item->checkState(0) == Qt::Checked)
            wanted.requirements << item->data(0, KeyRole).toString().chopped(1).toInt();
    // The bound column deta_rsd_rtfs holds the formatted detail; this adds its plain text in
    // deta_rsd. It is an update, so the joined row must already have been written by Grab_rec.
    if (!Grab_sql(QStringLiteral("update [RESERVAS_DETA] set deta_rsd = %1 where rese_rgt = %2")
                      .arg(Lite_txt(plainText(Deta_trb_)), QString::number(wanted.key))))
        return false;
    // This comes last, when the key, period, bed and requirements are all known, and its result
    // decides whether the save succeeds.
    return Rese_grb(wanted);
}

} // namespace velmor
