/*
 * Declares the credit card issuer form; IssuerForm supplies its behaviour.
 */
#pragma once

#include "treasury/issuerform.h"

namespace velmor {

class FrmETRJ final : public IssuerForm {
    Q_OBJECT
public:
    FrmETRJ();
};

} // namespace velmor
