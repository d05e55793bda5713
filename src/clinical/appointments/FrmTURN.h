#pragma once

#include "clinical/appointments/logic/appointments.h"
#include "framework/form.h"

#include <QDate>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

class BookCharges;

// The appointment book: the reception's view of the professionals' agendas. The effector
// (speciality and professional) chooses the month calendar coloured by occupancy and the list of
// the current day's slots; the patient field with its panel names who the slots are given to.
// Giving and cancelling go through the confirmation panel, with the visit charges of a give;
// a cancel offers the freed slot to the professional's waiting list.
class FrmTURN final : public Form {
    Q_OBJECT
public:
    FrmTURN();
    ~FrmTURN() override;

    // The patient panel and the current coverage and plan for the number in Paci_trb.
    void Paci_rfs();
    // The give of the selected slot to the patient of the number; true when its panel opened.
    bool Turn_oto(const QString& number, const QString& name);
    // The cancel of the selected slot's booking.
    void Turn_can();
    // The confirmation panel's buttons: 0 saves, any other closes.
    void Ctur_acc_Click(int index);
    // The month redrawn ("C") or the current day's cell and occupancy refreshed ("U").
    void Cale_lle(const QString& mode);
    // The day list and the occupancy bar of the current day.
    void Turn_lle();
    // The calendar's and the day list's tool bars.
    void Cale_bar_Click(const QString& word);
    void Turn_bar_Click(const QString& word);
    // The extra-slot panel's buttons: 0 adds the slot, any other closes.
    void Turn_acc_Click(int index);
    // The waiting-list panel's buttons: 0 takes the current entry, any other closes.
    void Espe_acc_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // ---- the effector and the patient ----
    void Espe_cho();
    void Prof_cho();
    void Paci_lee();
    void Paci_acc_Click(int index);
    void Adic_acc_Click(int index);
    Form* Otro_frm(const QString& form, const QString& area = QString());
    turnos::Effector effector() const;

    // ---- the calendar (appointmentbookcalendar.cpp) ----
    QDate month() const;      // the 1st of the month shown
    QDate currentDay() const; // the day of the current cell; invalid for an empty cell
    int cellColour(int row, int column) const;
    void paintCell(int row, int column, int colour);
    void Cale_ent();
    void Peri_mov(int months);
    void Ocup_tra();
    void Disp_agr();
    void Disp_eli();
    void Disp_run(const QString& question, const std::function<void(const QString&, const QDate&)>& each);
    void pickedDays(const std::function<void(const QDate&)>& each);
    QAction* calendarButton(const QString& word) const;

    // ---- the day list and the panels (appointmentbookday.cpp) ----
    bool pastDay() const;
    void Ctur_arm(const QString& mode);
    void showPanel(QWidget* panel, QWidget* focus);
    void closePanel();
    void Turn_key(int code);
    void Giver_msg(int slot);
    void Espe_lle();
    // The ticket of the slot just given, shown in the spreadsheet's print preview.
    void Tick_imp();

    QGroupBox* Parametros;
    QGroupBox* Paci_frm;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QList<QPushButton*> Paci_acc;
    QGroupBox* Efec_frm;
    QComboBox* Espe_cbx;
    QComboBox* Prof_cbx;
    QGroupBox* Cobe_frm;
    QLineEdit* Cobe_trb;
    QPushButton* Cobe_acc;
    QGroupBox* Comp_frm;
    QLineEdit* Comp_trb_soli;
    QLineEdit* Comp_trb_canc;
    QLineEdit* Comp_trb_ause;
    QGroupBox* Adic_frm;
    QList<QPushButton*> Adic_acc;
    QGroupBox* DetC_frm;
    QTextEdit* DetC_trb;
    QPushButton* DetC_acc;

    QGroupBox* Cale_frm;
    QToolBar* Cale_bar;
    QLineEdit* Peri_trb;
    QLabel* Peri_trb_desc;
    QTableWidget* Cale_hoj;
    QProgressBar* Ocup_ind;

    QGroupBox* Turn_frm;
    QToolBar* Turn_bar;
    QTreeWidget* Turn_lvw;
    QGroupBox* Turn_act;
    QLineEdit* Turn_dat;
    QList<QPushButton*> Turn_acc;

    QGroupBox* Ctur_frm;
    QLineEdit* Clav_trb;
    QLineEdit* Prof_trb;
    QLineEdit* Fech_trb;
    QLineEdit* Hora_trb;
    QLineEdit* Nomb_prf;
    QLineEdit* Ptur_trb;
    QLineEdit* Nomb_ptr;
    QLineEdit* Obse_trb;
    QCheckBox* Impr_trb_turn;
    QGroupBox* Mctu_frm;
    QComboBox* Mctu_cbx;
    QTreeWidget* This_lvw;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    BookCharges* charges_;
    QList<QPushButton*> Ctur_acc;

    QGroupBox* Espe_frm;
    QTableWidget* Espe_hoj;
    QList<QPushButton*> Espe_acc;

    bool filling_ = false;
    // The booking the cancel panel shows, as read when it opened.
    turnos::Booking shown_;
    // The waiting-list entry whose patient the give panel was opened for (0: none).
    int waiting_ = 0;
};

} // namespace velmor
