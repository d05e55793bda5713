#pragma once

namespace velmor {

// Impr_prt: the laboratory protocol of key `key` through its template (the practice's own, the
// service's, else "FRMPROT"), previewed on the screen; the output target is put back afterwards.
// False, told to the user, when nothing was shown (the protocol cannot be read or the template
// cannot be opened).
bool Impr_prt(int key);

} // namespace velmor
