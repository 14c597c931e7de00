#pragma once
// Where a test lives: its work file and its test file in AppDir, named after the test.

#include <filesystem>
#include <optional>
#include <string_view>

namespace core {

inline constexpr const char* kWorkFileExtension = ".txt";
inline constexpr const char* kTestFileExtension = ".tst";

/// AppDir + name + extension. The test name is a UTF-8 file-system name of one folder
/// entry; a name that is empty, ".", "..", or holds a path separator or a NUL would address
/// another folder or no file at all, and gives the runtime's "Invalid filename" FileError.
std::filesystem::path TestFileIn(const std::filesystem::path& appDir, std::string_view testName,
                                 std::string_view extension);

/// AppDir + name + ".txt", the plain form the wizard fills.
std::filesystem::path WorkFilePath(const std::filesystem::path& appDir, std::string_view testName);

/// AppDir + name + ".tst", the sealed form the sessions read.
std::filesystem::path TestFilePath(const std::filesystem::path& appDir, std::string_view testName);

/// The TestName of a test file's name: the name without its ".tst"; nothing for a name
/// without that ending.
std::optional<std::string_view> TestNameOf(std::string_view fileName);

} // namespace core
