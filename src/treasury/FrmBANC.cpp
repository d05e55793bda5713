/*
 * Configures the bank entities form entirely through IssuerForm's constructor arguments.
 */
#include "treasury/FrmBANC.h"

namespace velmor {

FrmBANC::FrmBANC() : IssuerForm({"FrmBANC", "ENTIDADES BANCARIAS", "BAN", "Entidad Bancaria", false}) {}

} // namespace velmor
