/*
 * Sets up the shared issuer form for credit card issuers.
 */
#include "treasury/FrmETRJ.h"

namespace velmor {

FrmETRJ::FrmETRJ() : IssuerForm({"FrmETRJ", "EMISORAS DE TARJETAS DE CRÉDITO", "TAR", "Entidad Emisora", true}) {}

} // namespace velmor
