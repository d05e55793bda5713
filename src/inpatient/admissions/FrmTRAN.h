#pragma once

#include "framework/bindings.h"
#include "inpatient/momentboxes.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velmor {

class Recordset;

// The transits of admitted patients through the beds: an entry into a bed ("ING"), a transfer
// ("TRA") or an exit ("EGR"), the mode written into Area_trb by the opener. An entry or transfer
// with a destination bed moves the patient's slots and current bed there.
class FrmTRAN final : public Form {
    Q_OBJECT
public:
    FrmTRAN();

    void Area_trb_Change();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;

private:
    void Tran_lee(const Recordset* row);
    void Paci_cbx_Click();
    // Refills the beds of the frame's type, keeping the chosen bed when it is still there.
    static void Llen_pla(QComboBox* type, QComboBox* beds);
    int patientKey() const;

    Record rec{QStringLiteral("TRANSITO_PRIN")};
    Record deta{QStringLiteral("TRANSITO_DETA")};
    QLineEdit* Area_trb;
    QLineEdit* Tran_trb;
    QComboBox* Paci_cbx;
    QPushButton* Paci_acc;
    QLineEdit* Fech_trb;
    Moment ingr, egre;
    QGroupBox* Plaz_frm_dest;
    QComboBox* Tpld_cbx;
    QComboBox* Plad_cbx;
    QPushButton* Tpla_acc;
    QGroupBox* Plaz_frm_orig;
    QComboBox* Tplo_cbx;
    QComboBox* Plao_cbx;
    QString mode_;
};

} // namespace velmor
