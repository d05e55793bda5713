#pragma once

#include "framework/bindings.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velmor {

// The current accounts of many entities of a type straight into a workbook: each entity's
// statement of a period after its opening balance, or its pending due dates.
class FrmLCTE final : public Form {
    Q_OBJECT
public:
    FrmLCTE();
    // Hoja_lct: the listing into the template, delivered where the action chose.
    void Hoja_lct();

protected:
    bool running() const override;
    void List_frm(const QString& action) override;

private:
    QGroupBox* Parametros;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QComboBox* Tent_cbx;
    QRadioButton* Tipo_trb_pend;
    QRadioButton* Tipo_trb_hist;
    QPushButton* Pint_mer;
    QPushButton* Pint_ent;
};

} // namespace velmor
