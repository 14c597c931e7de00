#pragma once
// Which tests a guide holds: the "*.tst" entries of its folder.

#include <filesystem>
#include <string>
#include <vector>

namespace core {

/// The TestNames in a folder: every entry (file or folder, hidden ones included) whose
/// name ends in ".tst", without that ending, ordered by name ignoring letter case.
/// A folder that cannot be read lists nothing.
std::vector<std::string> ListTests(const std::filesystem::path& folder);

} // namespace core
