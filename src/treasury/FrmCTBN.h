/*
 * Declares the bank account form, adding just a constructor to AccountForm.
 */
#pragma once

#include "treasury/accountform.h"

namespace velmor {

class FrmCTBN final : public AccountForm {
    Q_OBJECT
public:
    FrmCTBN();
};

} // namespace velmor
