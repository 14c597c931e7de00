#include "core/quiz/line_ends.h"

#include "core/quiz/byte_blocks.h"
#include "core/quiz/file_format.h"
#include "core/quiz/stored_text.h"
#include "core/quiz/stored_text_simd.h"

namespace core {
namespace {

std::size_t ByteByByte(const char* bytes, std::size_t size, std::size_t offset, std::size_t* out) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == kCarriageReturn) {
            out[count++] = offset + i;
        }
    }
    return count;
}

// Sixty-four bytes at a time.
std::size_t SixtyFourAtATime(const char* bytes, std::size_t size, std::size_t offset,
                             std::size_t* out) {
    std::size_t* at = out;
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        at = NoteFlagged(BytesEqualAmongSixtyFour(bytes + i, kCarriageReturn), offset + i, at);
    }
    const auto count = static_cast<std::size_t>(at - out);
    return count + ByteByByte(bytes + i, size - i, offset + i, at);
}

} // namespace

std::size_t FindLineEnds(const char* bytes, std::size_t size, std::size_t offset,
                         std::size_t* out) {
    const DecodePath path = CurrentDecodePath();
    if (path != DecodePath::Table) {
        return SixtyFourAtATime(bytes, size, offset, out);
    }
    return ByteByByte(bytes, size, offset, out);
}

} // namespace core
