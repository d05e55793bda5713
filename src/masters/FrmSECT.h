#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QLineEdit;

namespace velmor {

// The institution's sectors (SECTORES_PRIN): professionals and users belong to one by its key.
class FrmSECT final : public Form {
    Q_OBJECT
public:
    FrmSECT();

private:
    Record rec{QStringLiteral("SECTORES_PRIN")};
    QLineEdit* Sect_trb;
    QLineEdit* Nomb_trb;
    QCheckBox* Soli_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
