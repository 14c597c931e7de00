#include "core/io/large_buffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace core {

namespace {

// Below this a buffer has too few pages for the advice to pay.
constexpr std::size_t kLargeBuffer = std::size_t{4} << 20;

} // namespace

void AdviseLargePages(void* bytes, std::size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (n < kLargeBuffer) {
        return;
    }
    // The advice is taken for whole pages inside the buffer.
    constexpr std::uintptr_t kPage = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (start + n) & ~(kPage - 1);
    if (end > first) {
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#else
    (void)bytes;
    (void)n;
#endif
}

void ReserveLargeBuffer(std::string& out, std::size_t n) {
    const bool fresh = out.capacity() < n;
    out.reserve(n);
    if (fresh) {
        AdviseLargePages(out.data() + out.size(), out.capacity() - out.size());
    }
}

} // namespace core
