/*
 * Deletes a selected material: a lone file by its path, or a folder tree walked through opened
 * folder handles. DeleteFolderTree opens the top folder, EmptyLevel empties each level depth first
 * through its parent's handle, and only the emptied top folder is removed by path. Each removal
 * goes to the sink's removed callback, and a failure ends the walk.
 */
#include "core/materials/delete_material.h"

#include "core/io/folder_walk.h"
#include "core/materials/material_paths.h"

#include <system_error>
#include <vector>

namespace core {
namespace {

namespace fs = std::filesystem;

void Tell(const DeletionSink& sink, const std::string& message) {
    if (sink.showMessage) {
        sink.showMessage(message);
    }
}

void Removed(const DeletionSink& sink, const fs::path& path) {
    if (sink.removed) {
        sink.removed(path);
    }
}

void CannotEnter(const DeletionSink& sink, const std::string& name) {
    Tell(sink, "Не могу войти в каталог: " + name);
}

/// Empties one open folder, depth first; path is where it lies, for the sink, and name
/// how the messages quote it. The whole listing is read before anything in it is removed.
bool EmptyLevel(const OpenFolder& folder, const fs::path& path, const std::string& name,
                const DeletionSink& sink) {
    std::vector<FolderEntry> entries;
    if (!folder.List(entries)) {
        CannotEnter(sink, name);
        return false;
    }
    for (const auto& entry : entries) {
        const fs::path entryPath = path / entry.Name;
        if (entry.IsFolder) {
            // Entered through this folder, never through a link and never onto another
            // file system: a stick mounted here is a folder that cannot be entered.
            const std::string subName = Utf8Of(entry.Name);
            const auto sub = folder.Enter(entry.Name);
            if (!sub) {
                CannotEnter(sink, subName);
                return false;
            }
            // A sub-folder is removed through this folder's handle only after it has been emptied;
            // if that removal fails, the walk stops without a message.
            if (!EmptyLevel(*sub, entryPath, subName, sink) || !folder.RemoveFolder(entry.Name)) {
                return false;
            }
            Removed(sink, entryPath);
        } else if (folder.RemoveFile(entry.Name) == FileRemoval::Removed) {
            Removed(sink, entryPath);
        } else {
            Tell(sink, "Не могу удалить файл: " + Utf8Of(entry.Name));
            return false;
        }
    }
    return true;
}

bool IsLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool ReadOnly(const fs::file_status& status) {
    // A link never counts as read-only, whatever its permission bits; for anything else only the
    // owner-write bit is tested, so mode 0444 gives true and 0644 gives false.
    return !fs::is_symlink(status) &&
           (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

} // namespace

bool IsReadOnlyFile(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    return !ec && ReadOnly(status);
}

bool DeleteFileEntry(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    // symlink_status rather than status, so a link to a folder is seen as a link and removed as
    // one; a status error, such as a missing path, also refuses.
    if (ec || fs::is_directory(status) || ReadOnly(status)) {
        return false;
    }
    return fs::remove(path, ec) && !ec;
}

bool DeleteFolderTree(const fs::path& folder, const DeletionSink& sink) {
    // A link is checked before anything is opened, so its target is never entered or emptied.
    if (IsLink(folder)) {
        if (DeleteFileEntry(folder)) {
            Removed(sink, folder);
            return true;
        }
        return false;
    }
    const auto top = OpenFolder::Open(folder);
    if (!top) {
        CannotEnter(sink, Utf8Of(folder));
        return false;
    }
    if (!EmptyLevel(*top, folder, Utf8Of(folder), sink)) {
        return false;
    }
    std::error_code ec;
    // The emptied top folder is removed by its path; a failure here sends no message.
    if (!fs::remove(folder, ec) || ec) {
        return false;
    }
    Removed(sink, folder);
    return true;
}

void DeleteMaterial(const fs::path& selected, const DeletionSink& sink) {
    if (selected.empty()) {
        return;
    }
    if (IsFolder(selected)) {
        DeleteFolderTree(selected, sink);
    } else if (DeleteFileEntry(selected)) {
        Removed(sink, selected);
    }
}

} // namespace core
