#include "core/io/new_file_copy.h"

#include <system_error>

namespace core {

NewFileCopy CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    // Without options copy_file creates the target exclusively and fails with
    // file_exists when it is there already.
    if (std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec)) {
        return NewFileCopy::Copied;
    }
    if (ec == std::errc::file_exists) {
        return NewFileCopy::TargetExists;
    }
    // Any target there now was created by this copy: the exclusive create refused
    // every file that existed before.
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ignored))) {
        std::filesystem::remove(to, ignored);
    }
    return NewFileCopy::Failed;
}

} // namespace core
