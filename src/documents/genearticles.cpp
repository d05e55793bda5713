// The document form's section: the article lines.
#include "documents/FrmGENE.h"
#include "documents/documentsection.h"

namespace velmor {

DocumentSection* Gene_arti(FrmGENE& form) { return new DocumentSection(form); }

void FrmGENE::Tota_cal(const QString& mode) { Q_UNUSED(mode); }

} // namespace velmor
