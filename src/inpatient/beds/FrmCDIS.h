#pragma once

#include "framework/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The availability calendar of a bed type: a month whose days are coloured by the share of the
// type's slots held, and for the day under the cursor the beds with their holders, the generic
// reservations and the free and available beds. It only reads.
class FrmCDIS final : public Form {
    Q_OBJECT
public:
    FrmCDIS();

    // Opens a new calendar set on the bed type of the key `code` (the bed-type image of the
    // reservation, admission and transfer forms); nothing for an empty code.
    static FrmCDIS* Abre_tpl(const QString& code);

    // The month shown moves by `months` and is built again.
    void moveMonth(int months);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tpla_cbx_Click();
    void Arma_cal();
    void Cale_hoj_EnterCell();
    void Deta_dia();
    QDate firstOfMonth() const;

    QGroupBox* Tpla_frm;
    QComboBox* Tpla_cbx;
    QGroupBox* Cale_frm;
    QLineEdit* Peri_trb;
    QLabel* Peri_trb_desc;
    QToolBar* Cale_bar;
    QTableWidget* Cale_hoj;
    QGroupBox* Ocup_frm;
    QTreeWidget* Ocup_lvw;
    QGroupBox* Rese_frm;
    QTreeWidget* Gene_lvw;
    QGroupBox* Disp_frm;
    QLabel* Libr_lbl;
    QLabel* Rese_lbl;
    QLabel* Disp_lbl;
    QLabel* Label4;
};

} // namespace velmor
