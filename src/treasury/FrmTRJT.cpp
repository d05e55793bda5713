/*
 * Sets up the shared account form for credit cards, related to their issuers.
 */
#include "treasury/FrmTRJT.h"

namespace velmor {

FrmTRJT::FrmTRJT()
    : AccountForm({"FrmTRJT", "TARJETAS DE CRÉDITO", "TRJ", "TAR", "Tarjeta de Crédito", "Alternativo",
                   "Entidad Emisora Relacionada", false})
{}

} // namespace velmor
