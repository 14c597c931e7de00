/*
 * Builds the paths of a test's work file and test file from AppDir and the test name, refusing any
 * name that would address another folder, and gets a test name back from a test file's name.
 */
#include "core/quiz/file_names.h"

#include "core/errors/run_error.h"

#include <cerrno>
#include <string>

namespace core {

std::filesystem::path TestFileIn(const std::filesystem::path& appDir, std::string_view testName,
                                 std::string_view extension) {
    // The NUL is searched for only because the set is given its length of three; a plain "/\\\0"
    // literal would end at the NUL.
    const bool leavesFolder =
        testName.empty() || testName == "." || testName == ".." ||
        testName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
    if (leavesFolder) {
        throw FileError(FileError::Kind::InvalidFilename, EINVAL);
    }
    // Passing the bytes as a u8string makes the path read them as UTF-8.
    std::u8string name(testName.begin(), testName.end());
    name.append(extension.begin(), extension.end());
    return appDir / std::filesystem::path(name);
}

std::filesystem::path WorkFilePath(const std::filesystem::path& appDir, std::string_view testName) {
    return TestFileIn(appDir, testName, kWorkFileExtension);
}

std::filesystem::path TestFilePath(const std::filesystem::path& appDir, std::string_view testName) {
    return TestFileIn(appDir, testName, kTestFileExtension);
}

std::optional<std::string_view> TestNameOf(std::string_view fileName) {
    const std::string_view ending = kTestFileExtension;
    if (!fileName.ends_with(ending)) {
        return std::nullopt;
    }
    fileName.remove_suffix(ending.size());
    return fileName;
}

} // namespace core
