#pragma once
// Copying one file to a name that must not exist yet (CopyFileA with fail-if-exists).

#include "core/io/file_handle.h"

#include <filesystem>

namespace core {

enum class NewFileCopy { Copied, TargetExists, Failed };

/// Copies a regular file to a new target, never over an existing one. The source is
/// opened first (a missing, unreadable or non-regular source, or one past the limit,
/// fails before the target is looked at); the target is created exclusively, and a copy
/// that fails part-way (disk full, read error) removes only the file it created, so no
/// cut-off file is left behind to block the next attempt.
NewFileCopy CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to,
                          const SizeLimit& limit = kNoSizeLimit);

} // namespace core
