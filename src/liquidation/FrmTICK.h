#pragma once

#include "framework/bindings.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmor {

class ChargesFrame;
class OptionGroup;
class Recordset;

// The reception tickets ("TICKETS"): the cash voucher of what a patient pays at the desk, or of
// what is paid out there, with the charges it covers. Saved with the cost split of its lines and
// printed through its template.
class FrmTICK final : public Form {
    Q_OBJECT
public:
    FrmTICK();

protected:
    QStringList confirmedActions() const override;
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tick_lee(const Recordset* row);
    void Paci_val();
    void Obra_pac();
    void Espe_cbx_Click();
    void Calc_imp();
    struct TicketData data() const;

    Record rec{QStringLiteral("TICKETS_PRIN")};
    QLineEdit* Tick_trb;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QPushButton* Paci_acc;
    QComboBox* Espe_cbx;
    QComboBox* Prof_cbx;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    ChargesFrame* charges_;
    QTableWidget* Carg_hoj;
    QLineEdit* Impo_trb;
    QDateEdit* Fech_trb;
    OptionGroup* Tipo_trb;
    QComboBox* Fpag_cbx;
    QLineEdit* Comp_trb;
    QLineEdit* Obse_trb;
    int printing_ = 0; // the ticket printed once the save is confirmed
    // The patient looked up as the save left its box: the save's check takes that answer.
    bool patientLooked_ = false;
};

} // namespace velmor
