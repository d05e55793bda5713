#pragma once

#include "masters/practicelist.h"

namespace velmor {

// The practices a coverage authorises (OBRASOCI_PRAC): the list of one coverage, edited one
// practice at a time, by a range of codes or from a workbook, and rewritten whole on saving.
class FrmOPRA final : public PracticeList {
    Q_OBJECT
public:
    FrmOPRA();

private:
    QComboBox* Obra_cbx;
};

} // namespace velmor
