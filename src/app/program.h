#pragma once

namespace velmor {

// Registers every form of this build, folder by folder, with the dispatcher: the one
// registration the program (at start-up, before any menu code is opened) and the tests of the
// whole build both call. Calling it again registers the same forms again.
void registerProgramForms();

} // namespace velmor
