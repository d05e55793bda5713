#pragma once

namespace velmor {

// Registers every form of this build with the dispatcher. Called once at start-up (and by
// tests) before any menu code is opened.
void registerAdminForms();

} // namespace velmor
