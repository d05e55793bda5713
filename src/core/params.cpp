#include "core/params.h"

namespace velmor {

Parametros& par()
{
    static Parametros p;
    return p;
}

} // namespace velmor
