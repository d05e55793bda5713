#include "app/program.h"

// The domain folders this binary is built with, in their order (made from src/folders.txt).
#include "folderforms.h"

namespace velmor {

void registerProgramForms()
{
    // In the folder order: a later folder may replace what an earlier one registered.
#define VELMOR_REGISTER(folder) folder::registerForms();
    VELMOR_FOLDERS(VELMOR_REGISTER)
#undef VELMOR_REGISTER
}

} // namespace velmor
