#pragma once

#include "framework/bindings.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

class AtenHistory;
class ChargesFrame;
class ReceMedicines;
class Recordset;

// The prescriptions ("MEDICACIÓN"): a numbered voucher of the medicines a professional prescribes
// to a patient, with a free text, the diagnosis, the pharmacy and the charges it produces ("REC").
class FrmRECE final : public Form {
    Q_OBJECT
public:
    FrmRECE();

protected:
    QStringList confirmedActions() const override;
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Rece_lee(const Recordset* row);
    void Paci_val();
    // The patient chosen: his diagnosis, coverage, plan, episodes and earlier medicines.
    void Paci_lle();
    void Prof_lee();
    void Obra_cbx_Click();
    void Hist_med();
    void Hist_ver();

    Record rec{QStringLiteral("RECETAS_PRIN")};
    Record deta{QStringLiteral("RECETAS_DETA")};
    QLineEdit* Rece_trb;
    QLineEdit* Fech_trb;
    QComboBox* Inst_cbx;
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_trb_prof;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QPushButton* Paci_acc;
    QTabWidget* Detalle;
    ReceMedicines* medicines_;
    QTextEdit* Deta_trb_;
    QTableWidget* Medi_hoj_hist;
    AtenHistory* history_;
    QComboBox* Epis_cbx;
    QLineEdit* Actu_trb_usua;
    QLineEdit* Actu_trb_fech;
    QGroupBox* Carg_frm;
    ChargesFrame* charges_;
    QComboBox* Diag_cbx;
    QLineEdit* Diag_trb_pres;
    QComboBox* Farm_cbx;
    QComboBox* Plan_cbx;
    QComboBox* Obra_cbx;
    QString printing_; // the number printed once the save is confirmed
    // The patient of the stored lines the grid shows: leaving his box again fills the coverage and
    // plan without writing them over those lines.
    QString linesPatient_;
};

} // namespace velmor
