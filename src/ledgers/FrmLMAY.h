#pragma once

#include "framework/form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

namespace velmor {

class OptionGroup;

// The ledger book: for each painted final account with lines in the period, its heading, the
// balance brought forward and its lines with the running balance, into the template "FrmLMAY".
class FrmLMAY final : public Form {
    Q_OBJECT
public:
    FrmLMAY();

protected:
    void List_frm(const QString& action) override;
    bool running() const override;

private:
    void List_may();

    QGroupBox* Parametros;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    OptionGroup* Tipo_trb;
    QCheckBox* Renu_trb;
    QGroupBox* Sucu_frm;
    QComboBox* Sucu_cbx;
    QComboBox* Tasi_cbx;
    QPushButton* Pint_cta;
};

} // namespace velmor
