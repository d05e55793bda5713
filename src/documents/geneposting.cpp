// The document form's section: the journal entry, posting and printing.
#include "documents/FrmGENE.h"
#include "documents/documentsection.h"

namespace velmor {

DocumentSection* Gene_cont(FrmGENE& form) { return new DocumentSection(form); }

} // namespace velmor
