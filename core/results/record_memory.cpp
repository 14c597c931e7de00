#include "core/results/record_memory.h"

#ifdef _WIN32
#error "RecordMemory needs its Windows counterpart: VirtualAlloc and VirtualFree"
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace core {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

/// A mapping, and the part of it that is used: from a huge page boundary when it is large.
struct Mapping {
    char* mapping = nullptr;
    std::size_t mapped = 0;
    char* begin = nullptr;
    std::size_t size = 0;
    std::size_t touched = 0; ///< how much of it was handed out, at most
};

/// Large blocks given up by records no longer needed, for the next reading of the folder:
/// their pages are there already, so it neither faults them in nor clears them again.
/// (MADV_FREE on them would let the kernel take them back under pressure, but splits their
/// huge pages, which costs more than it saves.)
class SpareBlocks {
public:
    static SpareBlocks& Instance() {
        // Never destroyed: records that outlive the statics may still give blocks up.
        static SpareBlocks* const spare = new SpareBlocks;
        return *spare;
    }

    bool Take(std::size_t size, Mapping& block) {
        const std::lock_guard lock(mutex_);
        for (std::size_t k = 0; k < blocks_.size(); ++k) {
            if (blocks_[k].size == size) {
                block = blocks_[k];
                touched_ -= block.touched;
                blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(k));
                return true;
            }
        }
        return false;
    }

    bool Keep(const Mapping& block) {
        const std::lock_guard lock(mutex_);
        if (touched_ + block.touched > kMostTouched) {
            return false;
        }
        blocks_.push_back(block);
        touched_ += block.touched;
        return true;
    }

    void Release() {
        const std::lock_guard lock(mutex_);
        for (const Mapping& block : blocks_) {
            ::munmap(block.mapping, block.mapped);
        }
        blocks_.clear();
        touched_ = 0;
    }

private:
    /// A hundred thousand records take about 25 MB.
    static constexpr std::size_t kMostTouched = std::size_t{64} << 20;
    std::mutex mutex_;
    std::vector<Mapping> blocks_;
    std::size_t touched_ = 0;
};

class RecordMemory::Block {
public:
    /// usual: a block of the size the memory asks for when a request is smaller, which the
    /// next reading can use again (one of an odd size likely not).
    Block(std::size_t bytes, bool usual) : usual_(usual && bytes >= kHugePage) {
        const bool huge = bytes >= kHugePage;
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t size = RoundUp(bytes, huge ? kHugePage : page);
        if (usual_ && SpareBlocks::Instance().Take(size, m_)) {
            return;
        }
        m_.size = size;
        // A huge page needs an aligned address: map one more and start at its boundary.
        m_.mapped = size + (huge ? kHugePage : 0);
        void* at =
            ::mmap(nullptr, m_.mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED) {
            throw std::bad_alloc();
        }
        m_.mapping = static_cast<char*>(at);
        m_.begin = m_.mapping;
        if (huge) {
            const auto address = reinterpret_cast<std::uintptr_t>(m_.mapping);
            m_.begin = m_.mapping + (RoundUp(address, kHugePage) - address);
            // Only advice: without huge pages the block works as well, with small pages.
            ::madvise(m_.begin, size, MADV_HUGEPAGE);
        }
    }
    ~Block() {
        if (!usual_ || !SpareBlocks::Instance().Keep(m_)) {
            ::munmap(m_.mapping, m_.mapped);
        }
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    char* Begin() const { return m_.begin; }
    std::size_t Size() const { return m_.size; }
    /// Notes that the block is handed out up to `end`.
    void HandedOutTo(const char* end) {
        m_.touched = std::max(m_.touched, static_cast<std::size_t>(end - m_.begin));
    }

private:
    bool usual_;
    Mapping m_;
};

void RecordMemory::ReleaseSpareBlocks() {
    SpareBlocks::Instance().Release();
}

char* RecordMemory::Take(std::size_t bytes, std::shared_ptr<const Block>& owner) {
    bytes = RoundUp(bytes, alignof(std::max_align_t));
    if (!block_ || bytes > left_) {
        block_ = bytes > blockBytes_ ? std::make_shared<Block>(bytes, false)
                                     : std::make_shared<Block>(blockBytes_, true);
        free_ = block_->Begin();
        left_ = block_->Size();
    }
    owner = block_;
    lastTaken_ = free_;
    free_ += bytes;
    left_ -= bytes;
    block_->HandedOutTo(free_);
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
