#pragma once

#include "framework/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velmor {

// The seven printed forms of a pending, authorised surgery: the mode the menu writes into
// Area_fij chooses the caption and the sheet of the template "FRMCIRU" that is shown; the
// surgery's data go into its data sheet, from which every form sheet takes what it prints.
class FrmFCIR final : public Form {
    Q_OBJECT
public:
    FrmFCIR();

    void Area_fij_Change();
    // Fills the template for the chosen surgery and shows the mode's sheet.
    void Impr_fci();

protected:
    void List_frm(const QString& action) override;
    bool running() const override;
    void showEvent(QShowEvent* e) override;

private:
    QLabel* Area_fij;
    QGroupBox* Parametros;
    QComboBox* Ciru_cbx;
    QPushButton* Paci_acc;
    int sheet_ = 0; // the mode's sheet; 0 before a mode is set
};

} // namespace velmor
