/*
 * Turns a typed name into a lesson folder or a copied material file below the selected folder.
 * Both entry points refuse a name that leads outside the folder by throwing before the selection
 * is looked at. The copy goes through CopyToNewFile, so an existing file is never replaced.
 */
#include "core/materials/add_material.h"

#include "core/errors/run_error.h"
#include "core/io/new_file_copy.h"
#include "core/materials/material_paths.h"

#include <system_error>

namespace core {
namespace {

void RefuseNameOutsideFolder(std::string_view name) {
    if (LeadsOutsideFolder(name)) {
        throw TextError(kNameOutsideFolderMessage);
    }
}

} // namespace

bool CreateLessonFolder(const std::filesystem::path& selected, std::string_view name) {
    // The name check comes first, so a bad name throws even when the selection is empty or is no
    // folder.
    RefuseNameOutsideFolder(name);
    if (!IsFolder(selected)) {
        return false;
    }
    std::filesystem::path folder = selected;
    for (const auto& level : NameLevels(name)) {
        folder /= PathFromUtf8(level);
    }
    std::error_code ec;
    // The error is ignored on purpose: success is judged by whether the folder exists afterwards,
    // so a folder that already existed also gives true.
    std::filesystem::create_directories(folder, ec);
    return IsFolder(folder);
}

std::optional<std::filesystem::path> MaterialTarget(MaterialKind kind, ContentWindow window,
                                                    const std::filesystem::path& selected,
                                                    std::string_view sourcePath,
                                                    std::string_view name) {
    const auto extension = TargetExtension(kind, window, sourcePath);
    if (!extension || selected.empty()) {
        return std::nullopt;
    }
    std::string fileName(name);
    fileName += *extension;
    return selected / PathFromUtf8(fileName);
}

bool AddMaterialFile(MaterialKind kind, ContentWindow window, const std::filesystem::path& selected,
                     std::string_view sourcePath, std::string_view name) {
    RefuseNameOutsideFolder(name);
    const auto target = MaterialTarget(kind, window, selected, sourcePath, name);
    if (!target || !IsFolder(selected)) {
        return false;
    }
    // Only Copied counts; TargetExists and Failed both give false.
    return CopyToNewFile(PathFromUtf8(sourcePath), *target) == NewFileCopy::Copied;
}

} // namespace core
