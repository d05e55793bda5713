#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The product lines (LINEAS_PRIN) that articles are classified by.
class frmLINE final : public Form {
    Q_OBJECT
public:
    frmLINE();

private:
    Record rec{QStringLiteral("LINEAS_PRIN")};
    QLineEdit* Line_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
