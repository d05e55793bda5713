// The document form's section: the header steps.
#include "documents/FrmGENE.h"
#include "documents/documentsection.h"

namespace velmor {

DocumentSection* Gene_head(FrmGENE& form) { return new DocumentSection(form); }

} // namespace velmor
