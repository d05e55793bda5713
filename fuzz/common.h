#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace velmor::fuzz {

// What every target needs before its first input: boxes answered at once and in silence, and
// settings and data folders of its own.
void setUp();
// The input as text, invalid UTF-8 replaced.
QString text(const uint8_t* data, size_t size);
// Stops the run with the reason when a target finds a fault that is no crash.
[[noreturn]] void fault(const QString& why);

} // namespace velmor::fuzz
