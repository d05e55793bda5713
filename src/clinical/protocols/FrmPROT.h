#pragma once

#include "clinical/protocols/logic/protocols.h"
#include "framework/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

namespace velmor {

class ChargesFrame;
class OptionGroup;
class ProtImages;
class ProtResults;

// The laboratory protocol of an authorised study request: its practices with one result per
// parameter, up to eight images, the sample, its state and, once finished, the charges to
// liquidate. The results are copied into the request's practices on saving.
class FrmPROT final : public Form {
    Q_OBJECT
public:
    FrmPROT();

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Prot_lee(const Recordset* row);
    void Estu_cbx_Click();
    void Estu_acc_Click();
    void Hist_acc_Click();
    void Turn_acc_Click();
    void Obra_cbx_Click();
    void Esta_trb_Click(const QString& state);
    void Limp_prt();
    ProtocolSave toSave() const;

    QLineEdit* Prot_trb;
    QComboBox* Paci_cbx;
    QComboBox* Estu_cbx;
    QPushButton* Estu_acc;
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_prf;
    QLineEdit* Fech_trb;
    QTabWidget* Detalle;
    QTableWidget* Prac_hoj;
    QLineEdit* Mues_trb;
    QLineEdit* Fech_trb_mues;
    QLineEdit* Actu_trb_fech;
    QLineEdit* Actu_trb_usua;
    QLineEdit* Soli_trb;
    QLineEdit* Obse_trb;
    OptionGroup* Esta_frm;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    QPushButton* Turn_acc;
    QPushButton* Hist_acc;
    QGroupBox* Carg_frm;
    ChargesFrame* charges_;
    ProtImages* images_;
    ProtResults* results_;

    ProtocolHeader read_;  // the stored protocol shown (found false for a new one)
    ResultsSeen seen_;     // what was read of the request's practice results
    bool started_ = false; // an action was set once
    bool loading_ = false; // the opening sets the state: no user's choice
};

} // namespace velmor
