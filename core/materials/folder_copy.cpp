/*
 * Copies a folder tree into another folder and guards the program-folder command built on it.
 * CopyFolderInto checks both folders and refuses a target inside the source. It then counts the
 * visible entries below the source once and hands that total to a FolderCopier, which rebuilds the
 * tree entry by entry and reports each step to the progress callback. CopyProgramFolder first
 * refuses a program whose folder is a disk root or the home folder.
 */
#include "core/materials/folder_copy.h"

#include "core/errors/run_error.h"
#include "core/io/file_handle.h"
#include "core/io/new_file_copy.h"
#include "core/materials/material_paths.h"

#include <system_error>

namespace core {
namespace {

namespace fs = std::filesystem;

/// Hidden entries (names starting with ".") stay out of the copy, as the tree never
/// shows them; the folder of a program kept in a user's folders may hold their keys.
bool Hidden(const fs::path& entry) {
    // Only the last component is tested, so a hidden folder is skipped together with everything
    // below it.
    const std::string name = entry.filename().string();
    return !name.empty() && name.front() == '.';
}

/// Entries below a folder, links not followed; a folder that cannot be listed counts
/// as empty here (the copy reports it when it gets there).
std::size_t CountEntries(const fs::path& folder) {
    std::size_t count = 0;
    std::error_code ec;
    // An error while opening or advancing only ends the count early; the total serves progress
    // reports alone.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (Hidden(it->path())) {
            continue;
        }
        ++count;
        std::error_code typeEc;
        // A link to a folder counts as one entry and is not entered, just as the copy copies it as
        // a link.
        if (!it->is_symlink(typeEc) && it->is_directory(typeEc)) {
            count += CountEntries(it->path());
        }
    }
    return count;
}

class FolderCopier {
public:
    FolderCopier(const CopyProgress& progress, std::size_t total)
        : progress_(progress), total_(total) {}

    FolderCopyResult Copy(const fs::path& source, const fs::path& target) {
        std::error_code ec;
        // The new folder takes the source folder's attributes. An existing folder gives no error
        // and is filled up. A target that exists as a file or a link fails the symlink_status test
        // below.
        fs::create_directory(target, source, ec);
        if (ec || !fs::is_directory(fs::symlink_status(target, ec))) {
            return FolderCopyResult::Failed;
        }
        fs::directory_iterator it(source, ec);
        if (ec) {
            return FolderCopyResult::Failed;
        }
        // An error from advancing stays in ec and turns the result into Failed after the loop.
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            const fs::path from = it->path();
            if (Hidden(from)) {
                continue;
            }
            const fs::path to = target / from.filename();
            std::error_code typeEc;
            if (it->is_symlink(typeEc)) {
                if (!CopyLink(from, to)) {
                    return FolderCopyResult::Failed;
                }
            } else if (it->is_directory(typeEc)) {
                // Cancelled from a lower level passes up unchanged, so one cancel stops every
                // level.
                if (const auto result = Copy(from, to); result != FolderCopyResult::Copied) {
                    return result;
                }
            } else if (it->is_regular_file(typeEc)) {
                if (!CopyFile(from, to)) {
                    return FolderCopyResult::Failed;
                }
            }
            // Each copied, left-alone or type-skipped entry is one step, and a folder counts after
            // everything in it. For example, one file plus a sub-folder holding two files gives a
            // total of 4 and steps 1 to 4.
            if (!Step()) {
                return FolderCopyResult::Cancelled;
            }
        }
        return ec ? FolderCopyResult::Failed : FolderCopyResult::Copied;
    }

private:
    /// An existing file is left alone and the copy goes on.
    static bool CopyFile(const fs::path& from, const fs::path& to) {
        return CopyToNewFile(from, to) != NewFileCopy::Failed;
    }

    static bool CopyLink(const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::copy_symlink(from, to, ec);
        // A link whose name already exists in the target is left alone, like an existing file.
        return !ec || ec == std::errc::file_exists;
    }

    // With no callback the copy never cancels; done is increased before the call, so the first
    // report is 1.
    bool Step() { return !progress_ || progress_(++done_, total_); }

    const CopyProgress& progress_;
    std::size_t total_;
    std::size_t done_ = 0;
};

/// True when target is source itself or lies below it.
bool Inside(const fs::path& target, const fs::path& source) {
    std::error_code ec;
    const fs::path s = fs::weakly_canonical(source, ec);
    const fs::path t = fs::weakly_canonical(target, ec);
    auto si = s.begin();
    auto ti = t.begin();
    for (; si != s.end() && ti != t.end(); ++si, ++ti) {
        if (*si != *ti) {
            return false;
        }
    }
    // True when every source component matched. For example, source /a/b with target /a/b/b gives
    // true, while /a/bc gives false, because whole components are compared.
    return si == s.end();
}

bool IsRoot(const fs::path& folder) {
    // A root has no relative part: "/" or "C:\" give true, "C:\games" gives false.
    return !folder.empty() && !folder.has_relative_path();
}

} // namespace

FolderCopyResult CopyFolderInto(const fs::path& source, const fs::path& targetParent,
                                const CopyProgress& progress) {
    const fs::path name = source.filename();
    if (name.empty() || !IsFolder(source) || !IsFolder(targetParent)) {
        return FolderCopyResult::Failed;
    }
    const fs::path target = targetParent / name;
    if (Inside(target, source)) {
        return FolderCopyResult::Failed;
    }
    FolderCopier copier(progress, CountEntries(source));
    return copier.Copy(source, target);
}

fs::path ProgramFolder(const fs::path& program) {
    return program.parent_path();
}

bool IsHome(const fs::path& folder) {
    const fs::path home = HomeFolder();
    std::error_code ec;
    // equivalent compares the actual file-system entries, so different spellings of the home path
    // still match; a missing home or an error gives false.
    return !home.empty() && fs::equivalent(folder, home, ec) && !ec;
}

std::optional<std::string> ProgramFolderRefusal(const fs::path& program) {
    const fs::path folder = ProgramFolder(program);
    if (IsRoot(folder)) {
        return "Программа лежит в корневой папке диска, а скопировать можно только папку "
               "программы целиком. Положите программу в отдельную папку и выберите её там";
    }
    if (IsHome(folder)) {
        return "Программа лежит прямо в домашней папке, а скопировать можно только папку "
               "программы целиком. Положите программу в отдельную папку и выберите её там";
    }
    return std::nullopt;
}

FolderCopyResult CopyProgramFolder(const fs::path& program, const fs::path& selected,
                                   const CopyProgress& progress) {
    // The refusal is thrown before the selection is checked.
    if (const auto refusal = ProgramFolderRefusal(program)) {
        throw TextError(*refusal);
    }
    if (selected.empty()) {
        return FolderCopyResult::Failed;
    }
    return CopyFolderInto(ProgramFolder(program), selected, progress);
}

} // namespace core
