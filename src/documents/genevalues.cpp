// The document form's section: the values.
#include "documents/FrmGENE.h"
#include "documents/documentsection.h"

namespace velmor {

DocumentSection* Gene_valo(FrmGENE& form) { return new DocumentSection(form); }

} // namespace velmor
