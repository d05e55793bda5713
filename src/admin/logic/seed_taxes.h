#pragma once

#include <QString>
#include <QVariant>

namespace velmor {

// Statistical parameters of the clinical history and their options (catalog Zern2).
bool Inco_ehc();
// Tax categories in code order, taxes, and the categories each tax applies to (catalog ZERN).
bool Inco_imp();
// The data types of every area (catalog ZERN).
bool Inco_tdt();

// The environment's key of the tax category that the open ZERN catalog numbers `referenceKey`,
// found by its code; empty when there is none. Rows copied later that name a category by the
// reference's number go through it, so a gap in the reference's numbers cannot shift them.
QString Seed_cti(const QVariant& referenceKey);

} // namespace velmor
