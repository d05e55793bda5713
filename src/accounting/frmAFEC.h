#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The accounting assignments (AFECTACI_PRIN): entries, model entries and the accounting settings
// of document types carry one by its key; the queries and books select entries by them.
class frmAFEC final : public Form {
    Q_OBJECT
public:
    frmAFEC();

private:
    Record rec{QStringLiteral("AFECTACI_PRIN")};
    QLineEdit* Afec_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
