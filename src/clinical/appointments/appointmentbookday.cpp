// The appointment book's day list with its extra slots, and its panels: the confirmation of a
// give or a cancel, and the waiting list offered for a freed slot.
#include "clinical/appointments/FrmTURN.h"
#include "clinical/appointments/appointmentbookcharges.h"
#include "clinical/appointments/logic/appointments.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/messages.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/panels.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "masters/logic/charges.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

constexpr int Red = 255;
const QString Stamp = QStringLiteral("dd/MM/yyyy HH:mm");

// Text of the current row in one column, or an empty string when no row is current. Callers lean
// on that: an empty column 4 reads as a slot without a patient, and an empty column 0 becomes slot
// 0 through toInt.
QString rowText(const QTreeWidget* list, int column)
{
    const QTreeWidgetItem* row = list->currentItem();
    return row ? row->text(column) : QString();
}

} // namespace

// The comparison is strict, so slots of the current day can still be added, given and cancelled
// whatever their hour. A null QDate sorts before every valid one, so without a valid day this
// answers true.
bool FrmTURN::pastDay() const { return currentDay() < clockNow().date(); }

// Rebuilds the list from the database and leaves the first row current, since the key, give and
// cancel methods work on the current row. Column 0 holds the slot's key, 3 the hour, 4 and 5 the
// patient's number and name, 6 the observations. Other methods address these columns by number, so
// the column order of Dia_sql must match.
void FrmTURN::Turn_lle()
{
    const QDate day = currentDay();
    // A cell of colour 0 is taken as a day without slots and the list is emptied without a query.
    // Code that creates the first slot of a day must therefore paint the cell before calling this.
    if (!day.isValid() || cellColour(Cale_hoj->currentRow(), Cale_hoj->currentColumn()) == 0) {
        Ocup_ind->setValue(0);
        Turn_lvw->clear();
        return;
    }
    const turnos::DayCount c = turnos::Dia_cnt(effector(), day);
    // QProgressBar turns into a busy indicator when its minimum and maximum are both 0, hence at
    // least 1. The maximum goes first because setValue ignores a number outside the range: coming
    // from a day of 10 slots, a value of 25 would be dropped.
    Ocup_ind->setMaximum(std::max(c.total, 1));
    Ocup_ind->setValue(c.booked);
    Turn_lvw->clear();
    // Turn_bar_Click merely reloads for AltoRed and AltoAmp; which of the two applies is read here
    // from the bar's tag.
    const bool freeOnly = barTag(Turn_bar) == Act::AltoRed;
    for (Recordset rs = Abre_rst(turnos::Dia_sql(effector(), day, freeOnly)); !rs.eof(); rs.moveNext()) {
        QTreeWidgetItem* row =
            Agre_lvw(Turn_lvw, {rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                                rs.text(7), rs.field(8).toDateTime().toString(Stamp)});
        // Column 9 is fetched only to recognise added slots and is not shown. Column 0 keeps its
        // normal colour.
        if (rs.text(9) == turnos::Agregado)
            for (int col = 1; col < Turn_lvw->columnCount(); ++col)
                row->setForeground(col, colorFromSystem(Red));
    }
    if (Turn_lvw->topLevelItemCount() > 0)
        Turn_lvw->setCurrentItem(Turn_lvw->topLevelItem(0));
}

void FrmTURN::Turn_bar_Click(const QString& word)
{
    if (!currentDay().isValid())
        return;
    const bool rows = Turn_lvw->topLevelItemCount() > 0;
    if (word == Act::Ver && rows) {
        if (!rowText(Turn_lvw, 4).isEmpty())
            FrmPACI::Ver_pac(rowText(Turn_lvw, 4));
        return;
    }
    if (word == Act::AltoRed || word == Act::AltoAmp) {
        Turn_lle();
        return;
    }
    // Viewing a patient and reloading the list are handled above this check, so they also work on
    // past days; adding and removing slots do not.
    if (pastDay()) {
        Mens_box(QStringLiteral("Fecha Anterior a la Actual !!"), MB::Exclamation);
        return;
    }
    if (word == Act::Nuevo) {
        // The bar stays locked until Turn_acc_Click, which unlocks it on accepting and on
        // dismissing alike.
        lockBar(Turn_bar, true);
        Turn_act->show();
        Turn_dat->setFocus();
    } else if (word == Act::Eliminar && rows) {
        // Each chosen slot is removed only while it is still free in the database.
        for (int i = Turn_lvw->topLevelItemCount() - 1; i >= 0; --i) {
            // Going from the last row to the first keeps the indexes still to be visited valid:
            // deleting row 5 moves row 6 up, but row 6 was already handled. Deleting a
            // QTreeWidgetItem also takes it out of the list.
            QTreeWidgetItem* row = Turn_lvw->topLevelItem(i);
            if (row->isSelected() && turnos::Turn_eli(row->text(0).toInt()))
                delete row;
        }
    }
}

// Index 0 accepts the typed hour, any other value only closes the panel. Nothing is created unless
// the hour passes Vali_hor and the chosen professional has a key above 0. This method clears
// Turn_dat only after a slot was created.
void FrmTURN::Turn_acc_Click(int index)
{
    Turn_act->hide();
    if (index == 0) {
        const int prof = Prof_key(Codi_cbx(Prof_cbx).text()).toInt();
        LineField hour(Turn_dat);
        if (Vali_hor(hour, QStringLiteral("O")) && prof > 0) {
            const QDate day = currentDay();
            if (turnos::Turn_cre(prof, day, Turn_dat->text(), turnos::Agregado) > 0) {
                // Turn_lle shows nothing for a cell of colour 0, so the first slot of a day would
                // stay invisible if the reload came before the painting.
                if (cellColour(Cale_hoj->currentRow(), Cale_hoj->currentColumn()) == 0)
                    paintCell(Cale_hoj->currentRow(), Cale_hoj->currentColumn(), turnos::ColorLibre);
                Turn_lle();
                Turn_dat->clear();
                Turn_lvw->setFocus();
            }
        }
    }
    // The unlocking covers the bar as a whole, so Nuevo is switched off after it, not before, when
    // no professional is chosen.
    lockBar(Turn_bar, false);
    if (Codi_cbx(Prof_cbx).isEmpty())
        for (QAction* a : Turn_bar->actions())
            if (a->data().toString() == Act::Nuevo)
                a->setEnabled(false);
}

// Turns a key into a give or a cancel of the current row. Enter does what fits the slot: it gives
// an empty one and cancels a given one. Plus and Insert ask for a give even on a given slot, which
// Turn_oto then refuses. Any other code ends in Turn_can, so the caller must pass on only the keys
// meant for this.
void FrmTURN::Turn_key(int code)
{
    const bool rows = Turn_lvw->topLevelItemCount() > 0;
    const bool given = !rowText(Turn_lvw, 4).isEmpty();
    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && !rows) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const bool give =
        code == Qt::Key_Plus || code == Qt::Key_Insert || ((code == Qt::Key_Return || code == Qt::Key_Enter) && !given);
    if (give)
        Turn_oto(Paci_trb->text(), Nomb_pac->text());
    else
        Turn_can();
}

// Checks that the current slot can be given and opens the confirmation panel. True means that the
// panel is open, not that the slot is saved; Ctur_acc_Click does that. The patient comes as
// arguments because he may be the one in the form's fields or a row of the waiting list.
bool FrmTURN::Turn_oto(const QString& number, const QString& name)
{
    if (Turn_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return false;
    }
    if (pastDay()) {
        Mens_box(QStringLiteral("Fecha Anterior a la Actual !!"), MB::Exclamation);
        return false;
    }
    const int slot = rowText(Turn_lvw, 0).toInt();
    // The list can be older than the stored slot, so the slot is read again. If it was taken
    // meanwhile, the list is reloaded before the message appears.
    if (turnos::Turn_lee(slot).patient != 0) {
        Turn_lle();
        Mens_box(QStringLiteral("Turno Ocupado !!"), MB::Exclamation);
        return false;
    }
    if (number.trimmed().isEmpty()) {
        Mens_box(QStringLiteral("Indique el Paciente !!"), MB::Exclamation);
        return false;
    }
    // An empty answer stops the give only while the waiting list is hidden. With that list open
    // the patient comes from its row, not from Paci_trb, which may be blank. Espe_acc_Click must
    // therefore hide the list after this call, not before.
    if (Paci_fnc(Paci_trb, QStringLiteral("O"), true, currentDay()).isEmpty() && !Espe_frm->isVisible())
        return false;
    Ptur_trb->setText(number);
    Nomb_ptr->setText(name);
    Ctur_arm(QStringLiteral("+"));
    return true;
}

void FrmTURN::Turn_can()
{
    if (Turn_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (pastDay()) {
        Mens_box(QStringLiteral("Fecha Anterior a la Actual !!"), MB::Exclamation);
        return;
    }
    if (rowText(Turn_lvw, 4).isEmpty()) {
        Mens_box(QStringLiteral("Turno Vacio !!"), MB::Exclamation);
        return;
    }
    const int slot = rowText(Turn_lvw, 0).toInt();
    // Keeps the slot as it stood when the panel opened. Ctur_acc_Click hands it to Turn_cnc, whose
    // outcomes include a slot changed by another user in between.
    shown_ = turnos::Turn_lee(slot);
    if (shown_.arrived) {
        Mens_box(QStringLiteral("Turno con Asistencia Registrada, Anule Primero la Asistencia !!"), MB::Exclamation);
        return;
    }
    if (shown_.patient != 0 && shown_.givenBy != par().Usua_par)
        Giver_msg(slot);
    Ctur_arm(QStringLiteral("-"));
}

// Writes to the user who gave the slot. The slot stores that user's code, so the join fetches the
// key that Agre_mns takes. Without a match the empty text converts to 0 and no message is sent.
void FrmTURN::Giver_msg(int slot)
{
    const int giver = Rspt_sql(QStringLiteral("select u.usua_rgt from [TURNOS_PRIN] t inner join [USUARIOS_PRIN] u "
                                              "on u.usua_usu=t.usua_tur_otor where t.turn_rgt=")
                               + QString::number(slot))
                          .toInt();
    if (giver == 0)
        return;
    const QString text = QStringLiteral("Profesional : ") + Text_cbx(Prof_cbx) + QStringLiteral("\r\nFecha y Hora : ")
                         + Cale_hoj->currentItem()->text() + QLatin1Char('/') + Peri_trb->text() + QStringLiteral(" - ")
                         + rowText(Turn_lvw, 3) + QStringLiteral("\r\nPaciente : ") + rowText(Turn_lvw, 4)
                         + QStringLiteral(" - ") + rowText(Turn_lvw, 5);
    Agre_mns(giver, clockNow().date().startOfDay(), QStringLiteral("Eliminación de Turno"), text, QString(), 0,
             QStringLiteral("S"), 1, QDateTime(), par().Urgt_par.toInt(), QStringLiteral("1"), 1);
}

// Fills the confirmation panel from the current row and opens it, with "+" for a give and "-" for
// a cancel. The patient, professional and hour fields must be set before the history is read,
// because the query and the warning take their values from them.
void FrmTURN::Ctur_arm(const QString& mode)
{
    const bool give = mode == QLatin1String("+");
    Ctur_frm->setTitle((give ? QStringLiteral("ASIGNACIÓN") : QStringLiteral("CANCELACIÓN"))
                       + QStringLiteral(" DE TURNOS"));
    // Ctur_acc_Click reads this property back to tell a give from a cancel, so both places must
    // use the same marks.
    Ctur_frm->setProperty("Tag", mode);
    Clav_trb->setText(rowText(Turn_lvw, 0));
    Ctur_frm->setAutoFillBackground(!give);
    QPalette p = Ctur_frm->palette();
    // For a give the form's own window colour is put back, so no red is left over from an earlier
    // cancel.
    p.setColor(QPalette::Window, give ? palette().color(QPalette::Window) : colorFromSystem(Red));
    Ctur_frm->setPalette(p);
    Mctu_frm->setVisible(!give);
    charges_->setShown(give);
    Impr_trb_turn->setVisible(give);
    Obse_trb->setEnabled(give);
    // A cancel takes the patient from the stored slot rather than from the list. For a give,
    // Turn_oto has already filled both fields.
    if (!give) {
        const Recordset who = Abre_rst(QStringLiteral("select c.paci_pac, c.nomb_pac from [TURNOS_PRIN] t "
                                                      "inner join [PACIENTE_PRIN] c on c.paci_rgt=t.paci_rgt "
                                                      "where t.turn_rgt=")
                                       + Clav_trb->text());
        if (!who.eof()) {
            Ptur_trb->setText(who.text(0));
            Nomb_ptr->setText(who.text(1));
        }
    }
    Fech_trb->setText(Cale_hoj->currentItem()->text() + QLatin1Char('/') + Peri_trb->text());
    Hora_trb->setText(rowText(Turn_lvw, 3));
    Prof_trb->setText(rowText(Turn_lvw, 1));
    Nomb_prf->setText(rowText(Turn_lvw, 2));
    Obse_trb->setText(rowText(Turn_lvw, 6));
    Impr_trb_turn->setChecked(Rspt_sql(QStringLiteral("select impr_prf_turn from [PROFESIO_PRIN] where prof_prf=")
                                       + Lite_txt(Prof_trb->text()))
                              == QLatin1String("1"));

    // The patient's last appointments; a give warns of the later ones with the same professional.
    This_lvw->clear();
    const QDate day = currentDay();
    QString later;
    for (Recordset rs = Abre_rst(turnos::Hist_sql(Ptur_trb->text())); !rs.eof(); rs.moveNext()) {
        const QDate when = rs.field(2).toDate();
        Agre_lvw(This_lvw, {rs.text(0), when.toString(DateShape), rs.text(3), rs.text(4)});
        // Hours compare as text, which orders them correctly as long as they have two-digit hours.
        // When 09:30 is being given, an appointment at 10:00 on the same day is reported, one at
        // 09:30 or 09:00 is not. Each find goes in front of the earlier ones, so the warning
        // reverses the query's order.
        if (give && rs.text(1) == Prof_trb->text() && (when > day || (when == day && rs.text(3) > Hora_trb->text())))
            later = QStringLiteral("\r\n") + when.toString(DateShape) + QLatin1Char(' ') + rs.text(3) + later;
    }
    charges_->reset();
    if (!later.isEmpty())
        Mens_box(QStringLiteral("Atención, Turnos Asignados para ") + later, MB::Exclamation);
    showPanel(Ctur_frm, give ? static_cast<QWidget*>(Obse_trb) : static_cast<QWidget*>(Mctu_cbx));
}

// Parametros stays disabled until closePanel, so whatever opens a panel this way must end there.
// The panel cannot be a child of Parametros, since Qt disables children with their parent. Focus
// comes last because disabling the widget that holds it takes it away.
void FrmTURN::showPanel(QWidget* panel, QWidget* focus)
{
    panel->show();
    Parametros->setEnabled(false);
    focus->setFocus();
}

// Index 0 saves, any other value closes without saving. An early return leaves the panel open with
// its text and waiting_ intact, so the user can try again. An outcome that shows the list was out
// of date reloads it and closes the panel.
void FrmTURN::Ctur_acc_Click(int index)
{
    if (index == 0) {
        ui().processEvents();
        const int slot = Clav_trb->text().toInt();
        QTreeWidgetItem* row = Turn_lvw->currentItem();
        const bool give = Ctur_frm->property("Tag").toString() == QLatin1String("+");
        turnos::Outcome outcome;
        if (give) {
            const int patient = Paci_key(Ptur_trb->text());
            if (patient == 0) {
                // Deleted since the panel opened: a slot is never given to nobody.
                Mens_box(QStringLiteral("Indique el Paciente !!"), MB::Exclamation);
                return;
            }
            outcome = turnos::Turn_grb(this, slot, patient, Obse_trb->text(), charges_->lines());
            if (outcome == turnos::Outcome::Done) {
                // The row is rewritten in place, so the list keeps its position without a new
                // query. Columns 4 to 8 must stay in step with those filled by Turn_lle.
                if (row)
                    for (const auto& [col, text] : QList<QPair<int, QString>>{{4, Ptur_trb->text()},
                                                                              {5, Nomb_ptr->text()},
                                                                              {6, Norm_txt(Obse_trb->text())},
                                                                              {7, par().Usua_par},
                                                                              {8, clockNow().toString(Stamp)}})
                        row->setText(col, text);
                // The waiting patient leaves the list once the slot is his.
                if (waiting_)
                    turnos::Rese_eli(waiting_);
                if (Impr_trb_turn->isChecked())
                    Tick_imp();
            }
        } else {
            outcome = turnos::Turn_cnc(this, slot, shown_, Codi_cbx(Mctu_cbx).text());
            // Columns 0 to 3 describe the slot and stay; from 4 on they belong to the booking. The
            // freed slot remains the current row, which is the one Espe_acc_Click will give.
            if (outcome == turnos::Outcome::Done && row)
                for (int col = 4; col < Turn_lvw->columnCount(); ++col)
                    row->setText(col, QString());
        }
        switch (outcome) {
        case turnos::Outcome::Refused:
            return; // told; the panel keeps what was typed
        case turnos::Outcome::Failed:
            Mens_fal();
            return; // the panel keeps what was typed
        case turnos::Outcome::Taken:
            Mens_box(QStringLiteral("Turno Ocupado !!"), MB::Exclamation);
            break;
        case turnos::Outcome::Free:
            Mens_box(QStringLiteral("Turno Vacio !!"), MB::Exclamation);
            break;
        case turnos::Outcome::Changed:
            Mens_box(QStringLiteral("Turno Modificado por Otro Usuario !!"), MB::Exclamation);
            break;
        case turnos::Outcome::Arrived:
            Mens_box(QStringLiteral("Turno con Asistencia Registrada, Anule Primero la Asistencia !!"),
                     MB::Exclamation);
            break;
        case turnos::Outcome::Done:
            break;
        }
        if (outcome != turnos::Outcome::Done) {
            Turn_lle();
        } else {
            if (!give)
                Espe_lle();
            Cale_lle(QStringLiteral("U"));
        }
    }
    closePanel();
}

void FrmTURN::Tick_imp()
{
    // The ticket is always previewed; the output chosen for other prints stays as it was.
    const OutputTarget kept = currentTarget();
    setTarget(OutputTarget::screen());
    if (Abre_pln(par().Plan_par, QStringLiteral("FrmTURN"), 0)) {
        Sele_hoj(2);
        // Six values match A:F and the two below match A:B, so an added value needs a wider range.
        // Sheet 2 is filled before sheet 1 is selected and the macro runs.
        Llen_rng({workbook::Value(Clav_trb->text()), workbook::Value(Fech_trb->text()),
                  workbook::Value(Hora_trb->text()), workbook::Value(Nomb_prf->text()),
                  workbook::Value(Norm_txt(Obse_trb->text())), workbook::Value(par().Usua_par)},
                 QStringLiteral("A:F"), 2);
        Llen_rng({workbook::Value(Ptur_trb->text()), workbook::Value(Nomb_ptr->text())}, QStringLiteral("A:B"), 4);
        Sele_hoj(1);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln();
    }
    // Stands outside the condition so that the former output also returns when the template does
    // not open.
    setTarget(kept);
}

void FrmTURN::closePanel()
{
    Ctur_frm->hide();
    // Cleared on each close, so an entry tied to an abandoned give is not removed by the next
    // ordinary one.
    waiting_ = 0;
    Parametros->setEnabled(true);
    if (!Paci_frm->isEnabled())
        Cier_frm();
}

// Offers the waiting list of the professional whose slot was just cancelled; Prof_trb still holds
// that code from Ctur_arm. The first query looks for a single row, so the user is not asked when
// nobody is waiting.
void FrmTURN::Espe_lle()
{
    const QString prof = Prof_trb->text();
    if (Rspt_sql(QStringLiteral("select r.paci_rgt from [TURNOS_RESE] r inner join [PROFESIO_PRIN] p "
                                "on p.prof_rgt=r.prof_rgt where p.prof_prf=")
                 + Lite_txt(prof) + QStringLiteral(" limit 1"))
            .isEmpty())
        return;
    if (Mens_box(QStringLiteral("Acceso a Pacientes en Lista de Espera !!"), MB::OkCancel) != Answer::Ok)
        return;
    Form_hoj(Espe_hoj, QStringLiteral("||<Paciente                            |<Fecha          "
                                      "|<Observaciones                 |<Teléfono               "));
    Espe_hoj->setRowCount(0);
    for (Recordset rs = Abre_rst(turnos::Rese_sql(prof)); !rs.eof(); rs.moveNext()) {
        const int r = Espe_hoj->rowCount();
        Espe_hoj->insertRow(r);
        const QStringList cells = {rs.text(0), rs.text(1), rs.text(2), rs.field(3).toDateTime().toString(Stamp),
                                   rs.text(4), rs.text(5)};
        for (int c = 0; c < cells.size(); ++c)
            Espe_hoj->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Column 2 is the first with a caption. If the list became empty while the question was open,
    // no row can be selected and Espe_acc_Click ignores the accept.
    Espe_hoj->setCurrentCell(0, 2);
    Espe_frm->show();
    Espe_hoj->setFocus();
}

// Takes the entry's key, number and name from columns 0, 1 and 2 as Espe_lle filled them. waiting_
// is set only when Turn_oto opened the panel; the list is hidden in either case.
void FrmTURN::Espe_acc_Click(int index)
{
    const int r = Espe_hoj->currentRow();
    if (index == 0 && r >= 0) {
        const int entry = Espe_hoj->item(r, 0)->text().toInt();
        // The entry goes only when the give is saved (Ctur_acc_Click).
        if (Turn_oto(Espe_hoj->item(r, 1)->text(), Espe_hoj->item(r, 2)->text()))
            waiting_ = entry;
    }
    Espe_frm->hide();
}

} // namespace velmor
