#pragma once
// Paths of the materials folder: UTF-8 names to paths and back, the folder test, and
// the check that a typed name stays inside the folder it is meant for.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {

std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8Of(const std::filesystem::path& path);

/// The folder test: true only for an existing path that is a folder (a link to a
/// folder counts, as the file system reports it); false for a file, a missing path and
/// the empty text.
bool IsFolder(const std::filesystem::path& path);

/// The levels of a typed name, split at "\" and at "/"; empty levels are dropped.
std::vector<std::string> NameLevels(std::string_view name);

/// True when a typed name would lead outside the folder it is added to: it starts
/// at a root ("/", "\", a drive) or has a ".." level.
bool LeadsOutsideFolder(std::string_view name);

/// The refusal shown for such a name before the name is asked again.
extern const char* const kNameOutsideFolderMessage;

} // namespace core
