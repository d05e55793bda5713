/*
 * Scans a buffer as strict UTF-8 and returns the offset where the first bad character starts, or
 * -1 when the whole buffer, even an empty one, is well formed. A zero byte counts as bad.
 */
#include "platform/text/utf8.h"

namespace velmor::text {

qsizetype badUtf8(const char* data, qsizetype size)
{
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        const unsigned char c = b[i];
        if (c == 0)
            return i;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        char32_t cp = 0, least = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
            cp = c & 0x1F;
            least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            cp = c & 0x0F;
            least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            cp = c & 0x07;
            least = 0x10000;
        } else {
            return i; // a continuation byte alone, C0/C1 (always overlong) or F5..FF
        }
        // i + follow is the last byte needed: a two-byte character at 4 needs a size of at least
        // 6.
        if (i + follow >= size)
            return i;
        for (int k = 1; k <= follow; ++k) {
            const unsigned char n = b[i + k];
            if ((n & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (n & 0x3F);
        }
        // E0 80 80 decodes to 0, below the least of 0x800, so this overlong form is refused.
        if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return i;
        i += follow + 1;
    }
    return -1;
}

} // namespace velmor::text
