/*
 * Opens folders by descriptor and reaches each sub-folder with openat relative to its parent, so a
 * walk never resolves a whole path again. Each OpenFolder keeps its folder's device. Enter refuses
 * a child on another device or at a mount point, and kFolderFlags refuses links. List, RemoveFile
 * and RemoveFolder act on names inside the folder. A caller therefore lists a folder, enters its
 * sub-folders, removes their files, and then removes each emptied sub-folder.
 */
#include "core/io/folder_walk.h"

#ifdef _WIN32
#error "The guide's file layer is written for POSIX systems; a Windows port adds its own here."
#endif

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

// O_NOFOLLOW makes opening a link fail, and O_DIRECTORY refuses anything that is not a folder.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

/// The device of an open folder, and whether a file system is mounted right on it (a bind
/// mount of the same file system keeps the device number, so the device alone misses it).
bool DescribeFolder(int fd, std::uint64_t& device, bool& mountRoot) {
    mountRoot = false;
#ifdef STATX_ATTR_MOUNT_ROOT
    struct statx status {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE, &status) == 0) {
        // Major in the high 32 bits and minor in the low ones, packed into one number that can be
        // compared.
        device = (static_cast<std::uint64_t>(status.stx_dev_major) << 32) | status.stx_dev_minor;
        // The flag counts only when the mask says the file system reports it.
        mountRoot = (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                    (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
        return true;
    }
#endif
    struct stat plain {};
    if (::fstat(fd, &plain) != 0) {
        return false;
    }
    // Without statx, a mount point shows only as a change of device.
    device = static_cast<std::uint64_t>(plain.st_dev);
    return true;
}

} // namespace

std::optional<OpenFolder> OpenFolder::Open(const std::filesystem::path& path) {
    FileHandle handle(::open(path.c_str(), kFolderFlags));
    std::uint64_t device = 0;
    bool mountRoot = false;
    if (!handle.IsOpen() || !DescribeFolder(handle.Get(), device, mountRoot)) {
        return std::nullopt;
    }
    return OpenFolder(std::move(handle), device);
}

std::optional<OpenFolder> OpenFolder::Enter(const std::string& name) const {
    FileHandle handle(::openat(handle_.Get(), name.c_str(), kFolderFlags));
    std::uint64_t device = 0;
    bool mountRoot = false;
    if (!handle.IsOpen() || !DescribeFolder(handle.Get(), device, mountRoot) || device != device_ ||
        mountRoot) {
        return std::nullopt;
    }
    return OpenFolder(std::move(handle), device);
}

bool OpenFolder::List(std::vector<FolderEntry>& entries) const {
    // The listing gets a handle of its own: closing it must not close this folder.
    const int fd = ::openat(handle_.Get(), ".", kFolderFlags);
    if (fd < 0) {
        return false;
    }
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return false;
    }
    // readdir returns null both at the end and on an error; errno, cleared here, tells the two
    // apart.
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        bool folder = entry->d_type == DT_DIR;
        // Some file systems leave the type unknown; fstatat without following links decides, so a
        // link to a folder still counts as a file.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            folder = ::fstatat(handle_.Get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                     S_ISDIR(status.st_mode);
        }
        // Entries are appended to whatever the vector already holds.
        entries.push_back({entry->d_name, folder});
    }
    const bool listed = errno == 0;
    ::closedir(listing);
    return listed;
}

FileRemoval OpenFolder::RemoveFile(const std::string& name) const {
    struct stat status {};
    if (::fstatat(handle_.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(status.st_mode)) {
        return FileRemoval::Failed;
    }
    // A link is removed whatever its own mode bits say.
    if (!S_ISLNK(status.st_mode) && (status.st_mode & S_IWUSR) == 0) {
        return FileRemoval::ReadOnly;
    }
    return ::unlinkat(handle_.Get(), name.c_str(), 0) == 0 ? FileRemoval::Removed
                                                           : FileRemoval::Failed;
}

bool OpenFolder::RemoveFolder(const std::string& name) const {
    // Fails on a sub-folder that is not yet empty.
    return ::unlinkat(handle_.Get(), name.c_str(), AT_REMOVEDIR) == 0;
}

} // namespace core
