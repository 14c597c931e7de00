#pragma once
// Memory for parsed journal records: large blocks handed out from their end, which the
// kernel may back with huge pages. 100,000 records then fault in a few dozen times, not in
// thousands of small pages. Blocks of the usual size no longer needed are kept for the next
// reading (up to what about 250,000 records take), which then does not fault them in again.

#include <cstddef>
#include <memory>

namespace core {

class RecordMemory {
public:
    /// One mapping of the process; unmapped when the last owner lets it go.
    class Block;

    /// blockBytes: the size of a new block when a request is smaller (0: exactly the
    /// request, for a single small file).
    explicit RecordMemory(std::size_t blockBytes) : blockBytes_(blockBytes) {}

    /// Hands out `bytes` (aligned for any type) at the end of the current block, or of a
    /// new one; owner keeps that block alive. Throws std::bad_alloc.
    char* Take(std::size_t bytes, std::shared_ptr<const Block>& owner);
    /// Gives back the end of the last area taken, from usedEnd on.
    void GiveBack(const char* usedEnd);

    /// Unmaps the large blocks kept for the next reading.
    static void ReleaseSpareBlocks();

private:
    std::size_t blockBytes_;
    std::shared_ptr<Block> block_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
    char* lastTaken_ = nullptr;
};

} // namespace core
