/*
 * Sets up AccountForm for bank accounts through the fixed settings given to its constructor.
 */
#include "treasury/FrmCTBN.h"

namespace velmor {

FrmCTBN::FrmCTBN()
    : AccountForm({"FrmCTBN", "CUENTAS BANCARIAS", "CUE", "BAN", "Cuenta Bancaria", "Nº de Cuenta",
                   "Entidad Bancaria Relacionada", true})
{}

} // namespace velmor
