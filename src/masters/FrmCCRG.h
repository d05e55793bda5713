#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The cost factors (COSTCARG_PRIN): the named parts into which the cost of a charge is split, in
// the order the charge form lists them.
class FrmCCRG final : public Form {
    Q_OBJECT
public:
    FrmCCRG();

protected:
    bool Grab_frm(const QString& action) override;

private:
    Record rec{QStringLiteral("COSTCARG_PRIN")};
    QLineEdit* Ccrg_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Orde_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
