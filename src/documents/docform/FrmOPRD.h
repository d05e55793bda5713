#pragma once

#include "framework/form.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace velmor {

// The form saved production orders are sent to: the document opener writes the order's key
// parts into it and opens it in "Ver", and it closes at its first activation. Production orders
// are not shown yet.
class FrmOPRD final : public Form {
    Q_OBJECT
public:
    FrmOPRD();

    void frameActivation(bool active) override;

private:
    QLabel* Atcm_fij;
    QLabel* Sucu_fij;
    QComboBox* Tcom_cbx;
    QLineEdit* Tcom_rgx;
    QLineEdit* Comp_rgx;
    QLineEdit* Emis_trb;
    QLineEdit* Oprd_trb;
    QLabel* Estado;
    bool closing_ = false;
};

} // namespace velmor
