#pragma once
// Deleting from the materials folder: a file by itself, a folder with everything in it.
// Every path is used whole; the process's current directory is never changed.

#include <filesystem>
#include <functional>
#include <string>

namespace core {

/// What a deletion tells its window.
struct DeletionSink {
    /// Shows one notice ("Не могу войти в каталог: ...", "Не могу удалить файл: ...").
    std::function<void(const std::string& message)> showMessage;
    /// Called with each entry's path once it is removed, so a long deletion can show
    /// progress.
    std::function<void(const std::filesystem::path& path)> removed;
};

/// A file whose owner may not write it counts as read-only (the Windows read-only
/// attribute) and is not deleted. Links are never read-only: they go as links.
bool IsReadOnlyFile(const std::filesystem::path& path);

/// Deletes a file (never a folder): false for a read-only file, a folder, a missing
/// path or a failed removal. A link is removed itself, not its target.
bool DeleteFileEntry(const std::filesystem::path& path);

/// Deletes the folder and everything in it, depth first, in the listing's order; stops
/// at the first failure (what was deleted before it stays deleted) with at most one
/// message: "Не могу войти в каталог: " with the folder's name as received (the full
/// path here, bare names of sub-folders below it), or "Не могу удалить файл: " with
/// the file's bare name. A folder that cannot be removed once empty fails silently.
/// Links inside (to folders too) are removed as links and never followed; a link given
/// as the folder itself is removed as a link. Returns true when everything is gone.
bool DeleteFolderTree(const std::filesystem::path& folder, const DeletionSink& sink);

/// The "Удалить" command on the selected entry: a folder goes through DeleteFolderTree
/// (its result unused), anything else is deleted as a file without a report. An empty
/// path (nothing selected) deletes nothing.
void DeleteMaterial(const std::filesystem::path& selected, const DeletionSink& sink);

} // namespace core
