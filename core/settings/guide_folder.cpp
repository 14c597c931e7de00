/*
 * Picks the start-up folder and the step for it: the command-line argument is checked first, then
 * the program folder, then the home guide under the documents folder. Creating a guide copies the
 * demo guide into a hidden staging folder beside the target and renames the copy into place.
 * Filling copies the demo guide's top-level entries into an existing folder.
 */
#include "core/settings/guide_folder.h"

#include "core/io/new_file_copy.h"
#include "core/materials/folder_copy.h"
#include "core/materials/material_paths.h"
#include "core/settings/guide_settings.h"

#include <random>
#include <string>
#include <system_error>

namespace core {
namespace {

namespace fs = std::filesystem;

/// A name beside the target that no one else uses: the copy grows there unseen.
fs::path StagingFolder(const fs::path& target) {
    // Two random numbers make a clash unlikely, and create_directory below fails rather than reuse
    // a name that already exists.
    std::random_device random;
    return target.parent_path() /
           (".study-guide-new-" + std::to_string(random()) + "-" + std::to_string(random()));
}

} // namespace

bool HoldsGuideSettings(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / kSettingsFileName, ec);
}

GuideFolderChoice ChooseGuideFolder(const std::optional<fs::path>& argument,
                                    const fs::path& programFolder,
                                    const fs::path& documentsFolder) {
    std::error_code ec;
    if (argument) {
        // When absolute fails, the argument is kept as given and only normalised.
        fs::path folder = fs::absolute(*argument, ec);
        if (ec) {
            folder = *argument;
        }
        folder = folder.lexically_normal();
        // lexically_normal keeps a trailing separator and leaves an empty filename; a bare root
        // such as "/" has no relative path and is left as it is.
        if (folder.has_relative_path() && !folder.has_filename()) {
            folder = folder.parent_path(); // "Курс/" names the same folder as "Курс"
        }
        // With the error-code overloads, a path that cannot be checked counts as missing here, and
        // as not a folder in the next test.
        if (!fs::exists(folder, ec)) {
            return {folder, GuideFolderStep::AskToCreate};
        }
        if (!fs::is_directory(folder, ec)) {
            return {folder, GuideFolderStep::RefuseNotFolder};
        }
        return {folder,
                HoldsGuideSettings(folder) ? GuideFolderStep::Open : GuideFolderStep::AskToFill};
    }
    // The program folder is opened only when it holds prompt.dat, while the home folder is opened
    // whenever it is a directory.
    if (HoldsGuideSettings(programFolder)) {
        return {programFolder, GuideFolderStep::Open};
    }
    const fs::path home = documentsFolder / PathFromUtf8(kHomeGuideFolderName);
    if (fs::is_directory(home, ec)) {
        return {home, GuideFolderStep::Open};
    }
    return {home, GuideFolderStep::CreateHome};
}

bool CreateGuideFromDemo(const fs::path& demoGuidePath, const fs::path& target) {
    // The copy takes the demo guide's own name first, so that name must be a plain one
    // (".../lib/study-guide/../../share/study-guide/guide/" reads as "guide").
    fs::path demoGuide = demoGuidePath.lexically_normal();
    if (!demoGuide.has_filename()) {
        demoGuide = demoGuide.parent_path();
    }
    std::error_code ec;
    // Using symlink_status means a dangling link at the target also counts as taken.
    if (fs::exists(fs::symlink_status(target, ec)) || !fs::is_directory(demoGuide, ec)) {
        return false;
    }
    fs::create_directories(target.parent_path(), ec);
    const fs::path staging = StagingFolder(target);
    // The error from create_directories is tested first; create_directory returns false when the
    // staging name already exists.
    if (ec || !fs::create_directory(staging, ec)) {
        return false;
    }
    // CopyFolderInto puts the demo folder inside staging under its own name, so the rename moves
    // staging/<name> onto the target.
    bool done = CopyFolderInto(demoGuide, staging, nullptr) == FolderCopyResult::Copied;
    if (done) {
        fs::rename(staging / demoGuide.filename(), target, ec);
        done = !ec;
    }
    // Staging is removed after success and failure alike; after a successful rename it is empty.
    fs::remove_all(staging, ec);
    return done;
}

bool FillGuideFromDemo(const fs::path& demoGuide, const fs::path& target) {
    std::error_code ec;
    fs::directory_iterator it(demoGuide, ec);
    if (ec || !fs::is_directory(target, ec)) {
        return false;
    }
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        std::error_code typeEc;
        // An entry whose type cannot be read counts as a file. CopyToNewFile counts any result
        // except Failed as success, so a file already present is kept.
        const bool copied =
            it->is_directory(typeEc)
                ? CopyFolderInto(it->path(), target, nullptr) == FolderCopyResult::Copied
                : CopyToNewFile(it->path(), target / it->path().filename()) != NewFileCopy::Failed;
        if (!copied) {
            return false;
        }
    }
    // A failed iterator step sets ec, which turns the result into false.
    return !ec;
}

} // namespace core
