#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The units in which the fee structure of a charge is counted (UNIDCARG_PRIN): a one-letter
// code, a name and the money value of one unit.
class FrmUCRG final : public Form {
    Q_OBJECT
public:
    FrmUCRG();

private:
    // The value box shows its number with four decimals.
    void Impo_nrm();

    Record rec{QStringLiteral("UNIDCARG_PRIN")};
    QLineEdit* Ucrg_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Impo_trb;
};

} // namespace velmor
