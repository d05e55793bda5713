#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The practice complexities (COMPLEJI_PRIN): practices store one by its code.
class FrmCMPJ final : public Form {
    Q_OBJECT
public:
    FrmCMPJ();

private:
    Record rec{QStringLiteral("COMPLEJI_PRIN")};
    QLineEdit* Cmpj_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
