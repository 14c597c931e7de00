#pragma once
// Walking a folder tree to delete it without ever leaving it: each level is entered
// through the level above (openat), never through a link, and never onto another file
// system (a stick mounted inside the tree).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/io/file_handle.h"

namespace core {

/// One entry of a folder's listing.
struct FolderEntry {
    std::string Name;
    bool IsFolder; ///< a real folder, not a link to one
};

/// What happened to a file the walk tried to remove.
enum class FileRemoval { Removed, ReadOnly, Failed };

/// An open folder.
class OpenFolder {
public:
    /// Opens a folder by its path; nothing when it cannot be opened or is a link.
    static std::optional<OpenFolder> Open(const std::filesystem::path& path);

    /// Enters the sub-folder name of this folder; nothing when it cannot be entered, is
    /// a link (swapped in during the walk, say), or lies on another file system.
    std::optional<OpenFolder> Enter(const std::string& name) const;

    /// Lists every entry but "." and ".."; false when the listing fails.
    bool List(std::vector<FolderEntry>& entries) const;

    /// Removes the file (or link) name; a folder is not removed, a file whose owner may
    /// not write it counts as read-only and is not removed.
    FileRemoval RemoveFile(const std::string& name) const;

    /// Removes the empty sub-folder name.
    bool RemoveFolder(const std::string& name) const;

private:
    explicit OpenFolder(FileHandle handle, std::uint64_t device)
        : handle_(std::move(handle)), device_(device) {}

    FileHandle handle_;
    std::uint64_t device_;
};

} // namespace core
