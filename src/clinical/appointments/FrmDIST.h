#pragma once

#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velmor {

class OptionGroup;

// The availability of the appointment books for a period: "HAB" makes the slots of the
// professionals' weekly schemes, "DES" removes the free slots. The menu code writes the mode into
// Area_fij before the form is shown; one professional, or a picked set of them.
class FrmDIST final : public Form {
    Q_OBJECT
public:
    FrmDIST();

    // The mode set up ("HAB", "DES"); empty before.
    QString mode() const { return mode_; }
    // Sets the form up for the mode in Area_fij; once.
    void Area_fij_Change();
    // The period run for the action ("Nuevo" generates, "Eliminar" removes).
    void Dist_cnf(const QString& action);

protected:
    void actionSet(const QString& action) override;
    bool running() const override { return running_; }
    void showEvent(QShowEvent* e) override;

private:
    QGroupBox* Para_frm;
    QLabel* Area_fij;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    OptionGroup* Tipo_frm;
    QGroupBox* Prof_frm;
    QComboBox* Prof_cbx;
    QGroupBox* Pint_frm;
    QPushButton* Pint_prf;

    void command(const QString& word);
    void Tipo_trb_Click(const QString& code);
    // The professionals chosen, as a condition on PROFESIO_PRIN; empty when the choice is not valid.
    QString professionals() const;

    QString mode_;
    bool running_ = false;
};

} // namespace velmor
