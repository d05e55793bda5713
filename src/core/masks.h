#pragma once

#include "core/decimal.h"

#include <QString>

namespace velmor {

// The mask with as many more decimal places ("#") as the value needs to show all its significant
// decimals: a number a box read is written back through it as it was read, never rounded by a mask
// narrower than its column.
QString Mask_exa(const Decimal& value, const QString& mask);

} // namespace velmor
