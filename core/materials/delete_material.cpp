#include "core/materials/delete_material.h"

#include "core/materials/material_paths.h"

#include <system_error>
#include <vector>

namespace core {
namespace {

namespace fs = std::filesystem;

struct Entry {
    fs::path name;
    bool folder; ///< a real folder, not a link to one
};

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

/// Lists a folder whole before anything in it is removed; false when it cannot be
/// entered.
bool ListFolder(const fs::path& folder, std::vector<Entry>& entries) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return false;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // The type comes from the listing itself; a link reports itself, not its target.
        std::error_code typeEc;
        const bool folderEntry = !it->is_symlink(typeEc) && it->is_directory(typeEc);
        entries.push_back({it->path().filename(), folderEntry});
    }
    return !ec;
}

/// One level of the deletion; name is how the messages quote this folder.
bool DeleteLevel(const fs::path& folder, const std::string& name, const DeletionSink& sink) {
    std::vector<Entry> entries;
    if (!ListFolder(folder, entries)) {
        Tell(sink, "Не могу войти в каталог: " + name);
        return false;
    }
    for (const auto& entry : entries) {
        const fs::path path = folder / entry.name;
        if (entry.folder) {
            if (!DeleteLevel(path, Utf8Of(entry.name), sink)) {
                return false;
            }
        } else if (DeleteFileEntry(path)) {
            Removed(sink, path);
        } else {
            Tell(sink, "Не могу удалить файл: " + Utf8Of(entry.name));
            return false;
        }
    }
    std::error_code ec;
    if (!fs::remove(folder, ec) || ec) {
        return false;
    }
    Removed(sink, folder);
    return true;
}

bool IsLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool ReadOnly(const fs::file_status& status) {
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
    if (ec || fs::is_directory(status) || ReadOnly(status)) {
        return false;
    }
    return fs::remove(path, ec) && !ec;
}

bool DeleteFolderTree(const fs::path& folder, const DeletionSink& sink) {
    if (IsLink(folder)) {
        if (DeleteFileEntry(folder)) {
            Removed(sink, folder);
            return true;
        }
        return false;
    }
    return DeleteLevel(folder, Utf8Of(folder), sink);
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
