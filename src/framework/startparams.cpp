#include "framework/startparams.h"

namespace velmor {

StartParams& inicio()
{
    static StartParams p;
    return p;
}

} // namespace velmor
