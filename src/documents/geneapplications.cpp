// The document form's section: applications, related documents and vouchers.
#include "documents/FrmGENE.h"
#include "documents/documentsection.h"

namespace velmor {

DocumentSection* Gene_apli(FrmGENE& form) { return new DocumentSection(form); }

} // namespace velmor
