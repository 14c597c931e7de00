#pragma once
// Finding files whose names were written for a file system that ignores letter case.

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace core {

/// base / parts..., where each part matches an existing entry whatever its letter case
/// (an exact match wins). A part that matches nothing is taken as written.
std::filesystem::path ResolveIgnoringCase(const std::filesystem::path& base,
                                          std::initializer_list<std::string_view> parts);

} // namespace core
