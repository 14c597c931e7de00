#pragma once
// The search index of a guide's materials: where it lives and how it is brought up to date.

#include "core/errors/run_error.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace core {

/// The index folder of a guide below the user's cache folder: one per guide folder, named
/// by a hash of the guide folder's canonical path, so a guide on a read-only stick or a
/// network share gets one too.
std::filesystem::path SearchIndexFolder(const std::filesystem::path& cacheFolder,
                                        const std::filesystem::path& guideFolder);

/// The index cannot be opened or written: another copy of the program is writing it, the
/// disk is full, the cache folder cannot be made.
class SearchIndexError : public RunError {
public:
    using RunError::RunError;
};

struct IndexUpdateOptions {
    /// Told of each file skipped and why (UTF-8); may be empty.
    std::function<void(const std::string&)> log;
    /// Called after each commit: searches opened since see what has been indexed so far.
    std::function<void()> committed;
    /// Set from another thread to stop between two files; what is done stays committed.
    const std::atomic<bool>* stop = nullptr;
};

struct IndexUpdateCounts {
    std::size_t read = 0;      ///< new or changed files read and indexed
    std::size_t unchanged = 0; ///< same size and time as when last read
    std::size_t removed = 0;   ///< gone from the folder, dropped from the index
    std::size_t skipped = 0;   ///< unreadable: indexed by their names only
};

/// Brings the index up to date with the materials folder: files whose size or time changed
/// are read again, new ones read, deleted ones dropped. Web pages, web archives, PDF, .docx
/// and plain text are indexed by their text, title and names; every other material the tree
/// opens by its file and folder names. A file that cannot be read is logged and indexed by
/// its names. Throws SearchIndexError only when the index itself cannot be opened or written;
/// a damaged index is built afresh.
IndexUpdateCounts UpdateSearchIndex(const std::filesystem::path& materialsRoot,
                                    const std::filesystem::path& indexFolder,
                                    const IndexUpdateOptions& options = {});

} // namespace core
