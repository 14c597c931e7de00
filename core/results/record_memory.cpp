#include "core/results/record_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace core {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

class RecordMemory::Block {
public:
    explicit Block(std::size_t bytes) {
        const bool huge = bytes >= kHugePage;
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        size_ = RoundUp(bytes, huge ? kHugePage : page);
        // A huge page needs an aligned address: map one more and start at its boundary.
        mapped_ = size_ + (huge ? kHugePage : 0);
        void* at =
            ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED) {
            throw std::bad_alloc();
        }
        mapping_ = static_cast<char*>(at);
        begin_ = mapping_;
        if (huge) {
            const auto address = reinterpret_cast<std::uintptr_t>(mapping_);
            begin_ = mapping_ + (RoundUp(address, kHugePage) - address);
            // Only advice: without huge pages the block works as well, with small pages.
            ::madvise(begin_, size_, MADV_HUGEPAGE);
        }
    }
    ~Block() { ::munmap(mapping_, mapped_); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    char* Begin() const { return begin_; }
    std::size_t Size() const { return size_; }

private:
    char* mapping_ = nullptr;
    std::size_t mapped_ = 0;
    char* begin_ = nullptr;
    std::size_t size_ = 0;
};

char* RecordMemory::Take(std::size_t bytes, std::shared_ptr<const Block>& owner) {
    bytes = RoundUp(bytes, alignof(std::max_align_t));
    if (!block_ || bytes > left_) {
        block_ = std::make_shared<Block>(bytes > blockBytes_ ? bytes : blockBytes_);
        free_ = block_->Begin();
        left_ = block_->Size();
    }
    owner = block_;
    lastTaken_ = free_;
    free_ += bytes;
    left_ -= bytes;
    return lastTaken_;
}

void RecordMemory::GiveBack(const char* usedEnd) {
    if (lastTaken_ == nullptr || usedEnd < lastTaken_ || usedEnd > free_) {
        return;
    }
    const auto used =
        RoundUp(static_cast<std::size_t>(usedEnd - lastTaken_), alignof(std::max_align_t));
    left_ += static_cast<std::size_t>(free_ - lastTaken_) - used;
    free_ = lastTaken_ + used;
    lastTaken_ = nullptr;
}

} // namespace core
