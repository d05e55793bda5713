#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace velmor {

class ChargesFrame;
class Recordset;

// The additional charges ("INGRESO DE CARGOS ADICIONALES"): a numbered entry of charges of a
// patient that no clinical voucher produced, kept as charges of origin "ADI".
class FrmMANU final : public Form {
    Q_OBJECT
public:
    FrmMANU();

protected:
    QStringList confirmedActions() const override;
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Manu_lee(const Recordset* row);
    void Paci_val();
    void Paci_cob();
    void Admi_lle(int patient, int selected);
    void Obra_cbx_Click();

    Record rec{QStringLiteral("MANUALES_PRIN")};
    QLineEdit* Manu_trb;
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_prf;
    QLineEdit* Fech_trb;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QPushButton* Paci_acc;
    QTabWidget* Detalle;
    QLineEdit* Actu_trb_usua;
    QLineEdit* Actu_trb_fech;
    QLineEdit* Fech_trb_pres;
    QComboBox* Admi_cbx;
    QComboBox* Prof_cbx;
    QTextEdit* Deta_trb_;
    QGroupBox* Carg_frm;
    QCheckBox* Auto_trb;
    ChargesFrame* charges_;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    // The patient of the stored entry shown: leaving his box again fills the coverage and plan
    // without writing them over its lines, and keeps the stay chosen for it.
    QString linesPatient_;
    // The stored entry's charges were authorised when it was read.
    bool loadedAuthorised_ = false;
};

} // namespace velmor
