#pragma once

#include <QtGlobal>

// Text that comes from outside files (exchange databases, workbooks) is taken only when it is
// what it says it is: well-formed UTF-8 with no NUL, which no column of the server can hold.
namespace velmor::text {

// The offset of the first byte that is not text: NUL, a byte no UTF-8 sequence starts with, a
// sequence cut short, an overlong form, a surrogate or a code point past U+10FFFF. -1 when every
// byte is text.
qsizetype badUtf8(const char* data, qsizetype size);

} // namespace velmor::text
