/*
 * Declares the credit card form; AccountForm supplies its behaviour.
 */
#pragma once

#include "treasury/accountform.h"

namespace velmor {

class FrmTRJT final : public AccountForm {
    Q_OBJECT
public:
    FrmTRJT();
};

} // namespace velmor
