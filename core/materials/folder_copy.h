#pragma once
// The teacher's program command: the folder that holds the chosen program is copied,
// under its own name and with everything in it, into the selected folder.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace core {

enum class FolderCopyResult { Copied, Failed, Cancelled };

/// Told after each entry copied (or left alone because it exists), with the number
/// done and the total; returns false when the user cancels.
using CopyProgress = std::function<bool(std::size_t done, std::size_t total)>;

/// Copies source (a folder) as targetParent/<source's name>, entry by entry in the
/// listing's order. An existing file is never overwritten: it is left as it is and the
/// copy goes on; an existing folder is filled up. Links are copied as links, never
/// followed; entries that are neither files, folders nor links are left out, and so are
/// hidden entries (names starting with "."), which the tree never shows. Stops at
/// the first failure or cancel; what was copied before stays. A target inside the source
/// (copying a folder into itself) fails before anything is copied.
FolderCopyResult CopyFolderInto(const std::filesystem::path& source,
                                const std::filesystem::path& targetParent,
                                const CopyProgress& progress);

/// The folder that holds the chosen program: its path up to the last separator.
std::filesystem::path ProgramFolder(const std::filesystem::path& program);

/// The refusal for a program chosen from a file-system root (its folder would be the
/// whole disk) or straight from the user's home folder (its folder would be the whole
/// home); nothing when the program's folder may be copied.
std::optional<std::string> ProgramFolderRefusal(const std::filesystem::path& program);

/// CopyFolderInto with the program's folder. Throws TextError with the refusal above
/// for a program in a root folder or in the home folder. Nothing is copied when no folder is
/// selected.
FolderCopyResult CopyProgramFolder(const std::filesystem::path& program,
                                   const std::filesystem::path& selected,
                                   const CopyProgress& progress);

} // namespace core
