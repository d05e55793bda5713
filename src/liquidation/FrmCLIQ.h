#pragma once

#include "framework/form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The liquidation queries, one form for seven modes written by the menu code into Area_fij (and a
// kind into Tipo_trb): coverage liquidations of a period, charges pending liquidation, liquidated
// charges by month, a patient's charges, liquidations by coverage and month, tariffings.
class FrmCLIQ final : public Form {
    Q_OBJECT
public:
    FrmCLIQ();

    // The mode and kind taken up; once.
    void Area_fij_Change();
    // The query of the mode into the list.
    void Arma_cns();
    // The list bar's words.
    void Anal_cmd(const QString& word);
    // The row's record opened (GEN: the liquidation; CPL: an additional-charges entry).
    void Anal_abr();
    // The list into the template "FrmCLIQ".
    void Impr_cns();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString mode_, kind_;
    QGroupBox* Para_frm;
    QLabel* Area_fij;
    QLineEdit* Tipo_trb;
    QGroupBox* Parametros;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Pint_frm;
    QPushButton* Pint_obr;
    QPushButton* Pint_prf;
    QGroupBox* Orig_frm;
    QCheckBox* Orig_trb0;
    QCheckBox* Orig_trb1;
    QGroupBox* Anio_frm;
    QLineEdit* Anio_trb;
    QGroupBox* Obra_frm;
    QComboBox* Obra_cbx;
    QPushButton* Obra_acc;
    QGroupBox* Paci_frm;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QPushButton* Paci_acc;
    QGroupBox* Prof_frm;
    QComboBox* Prof_cbx;
    QPushButton* Prof_acc;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
};

} // namespace velmor
