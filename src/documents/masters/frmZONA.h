#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The zones (ZONAS_PRIN) that entities are assigned to by code.
class frmZONA final : public Form {
    Q_OBJECT
public:
    frmZONA();

private:
    Record rec{QStringLiteral("ZONAS_PRIN")};
    QLineEdit* Zona_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
