#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The forms of payment (FORMPAGO_PRIN), whose code is their key: cash funds and reception keep it.
class FrmFPAG final : public Form {
    Q_OBJECT
public:
    FrmFPAG();

private:
    Record rec{QStringLiteral("FORMPAGO_PRIN")};
    QLineEdit* Fpag_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
