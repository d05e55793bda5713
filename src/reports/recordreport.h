#pragma once

#include <QString>

namespace velmor {

class FrmEXCE;

// Runs an integrated special report for a record (its article, entity and document keys, 0 for
// none) into a new viewer: the filled stored template, or the rows as a list. The viewer is
// shown and returned; earlier ones stay open.
FrmEXCE* Info_eje(const QString& report, int article, int entity, int document);

} // namespace velmor
