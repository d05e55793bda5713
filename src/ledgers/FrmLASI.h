#pragma once

#include "framework/form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velmor {

// The journal book of one area: every entry of the user's branch in the period, its heading row
// and its account lines, into the template "FrmLASI", with the totals of what was listed.
class FrmLASI final : public Form {
    Q_OBJECT
public:
    FrmLASI();

protected:
    void List_frm(const QString& action) override;
    bool running() const override;
    void showEvent(QShowEvent* e) override;

private:
    void Aasi_cam();
    void List_asi();

    QLabel* Aasi_fij;
    QGroupBox* Parametros;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QComboBox* Tasi_cbx;
    QPushButton* Pint_afe;
    QCheckBox* Orde_trb;
    bool setUp_ = false;
};

} // namespace velmor
