#pragma once

#include "masters/practicelist.h"

namespace velmor {

// The practices a provider performs, each with the provider's amount (PRESTADO_PRAC): the list
// of one provider, edited one practice at a time or by a range of codes, rewritten whole on
// saving.
class FrmPPRA final : public PracticeList {
    Q_OBJECT
public:
    FrmPPRA();

private:
    QComboBox* Pres_cbx;
};

} // namespace velmor
