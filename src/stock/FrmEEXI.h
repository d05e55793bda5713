#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The stock states (ESTAEXIS_PRIN): the kinds of stock an article's quantity is held under.
class FrmEEXI final : public Form {
    Q_OBJECT
public:
    FrmEEXI();

protected:
    bool Grab_frm(const QString& action) override;

private:
    Record rec{QStringLiteral("ESTAEXIS_PRIN")};
    QLineEdit* Eexi_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Orde_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
