/*
 * Declares a final IssuerForm subclass that adds only its constructor.
 */
#pragma once

#include "treasury/issuerform.h"

namespace velmor {

class FrmBANC final : public IssuerForm {
    Q_OBJECT
public:
    FrmBANC();
};

} // namespace velmor
