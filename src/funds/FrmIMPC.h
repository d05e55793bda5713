#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace velmor {

class OptionGroup;

// The imputations the cash-fund movements are booked under, with their usual sense and form of
// payment and whether each movement prints its voucher.
class FrmIMPC final : public Form {
    Q_OBJECT
public:
    FrmIMPC();

protected:
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    Record rec{QStringLiteral("APLICACI_PRIN")};
    QLineEdit* Impc_trb;
    QLineEdit* Nomb_trb;
    OptionGroup* Tipo_trb;
    QComboBox* Fpag_cbx;
    QCheckBox* Impr_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
