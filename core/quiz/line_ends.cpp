/*
 * Collects the file positions (offset plus index) of CR bytes in one piece of a test file: whole
 * 64-byte blocks go through the block helpers, and the tail goes byte by byte.
 */
#include "core/quiz/line_ends.h"

#include "core/quiz/byte_blocks.h"
#include "core/quiz/file_format.h"

namespace core {

std::size_t FindLineEnds(const char* bytes, std::size_t size, std::uint32_t offset,
                         std::uint32_t* out) {
    std::uint32_t* at = out;
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        at = NoteFlagged(BytesEqualAmongSixtyFour(bytes + i, kCarriageReturn),
                         static_cast<std::uint32_t>(offset + i), at);
    }
    // The last few bytes, one at a time.
    for (; i < size; ++i) {
        if (bytes[i] == kCarriageReturn) {
            *at++ = static_cast<std::uint32_t>(offset + i);
        }
    }
    // Each noted position advanced the write pointer by one, so the distance it moved is the
    // count.
    return static_cast<std::size_t>(at - out);
}

} // namespace core
