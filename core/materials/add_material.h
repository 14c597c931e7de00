#pragma once
// Adding to the materials folder: lesson folders and single material files.

#include "core/materials/material_kind.h"

#include <filesystem>
#include <string_view>

namespace core {

/// Creates selected/name with every missing level; the name is split into levels at
/// "\" and at "/". Returns whether the folder exists afterwards. Nothing is created
/// when no folder is selected (an empty path) or the selected entry is no folder.
/// Throws TextError for a name that leads outside the selected folder.
bool CreateLessonFolder(const std::filesystem::path& selected, std::string_view name);

/// The path a material file is copied to: selected/name followed by the target
/// extension, or nothing when the command copies no file for this source.
std::optional<std::filesystem::path> MaterialTarget(MaterialKind kind, ContentWindow window,
                                                    const std::filesystem::path& selected,
                                                    std::string_view sourcePath,
                                                    std::string_view name);

/// Copies the chosen file into the selected folder under the typed name and the
/// target extension, never over an existing file. Returns whether a copy was made;
/// a refused or failed copy changes nothing. Throws TextError for a name that leads
/// outside the selected folder.
bool AddMaterialFile(MaterialKind kind, ContentWindow window, const std::filesystem::path& selected,
                     std::string_view sourcePath, std::string_view name);

} // namespace core
