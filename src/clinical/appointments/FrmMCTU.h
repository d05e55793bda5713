#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The reasons an appointment is cancelled for (MOTICATU_PRIN): the book's cancel panel stores
// one by its code. Cancellations keep the code of a reason deleted here.
class FrmMCTU final : public Form {
    Q_OBJECT
public:
    FrmMCTU();

private:
    Record rec{QStringLiteral("MOTICATU_PRIN")};
    QLineEdit* Mctu_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
