#pragma once
// Copying one file to a name that must not exist yet (CopyFileA with fail-if-exists).

#include <filesystem>

namespace core {

enum class NewFileCopy { Copied, TargetExists, Failed };

/// Copies a file to a new target, never over an existing one. A copy that fails
/// part-way (disk full, read error) removes its own partial target, so no cut-off
/// file is left behind to block the next attempt.
NewFileCopy CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace core
