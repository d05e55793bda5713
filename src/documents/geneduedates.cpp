// The document form's section: due dates, taxes, currency, characteristics and notes.
#include "documents/FrmGENE.h"
#include "documents/documentsection.h"

namespace velmor {

DocumentSection* Gene_venc(FrmGENE& form) { return new DocumentSection(form); }

} // namespace velmor
