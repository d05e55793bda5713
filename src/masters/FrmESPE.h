#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The medical specialities (ESPECIAL_PRIN): the professionals store one by its code.
class FrmESPE final : public Form {
    Q_OBJECT
public:
    FrmESPE();

private:
    Record rec{QStringLiteral("ESPECIAL_PRIN")};
    QLineEdit* Espe_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
