/*
 * Wraps the POSIX file calls the rest of the file layer uses. A FileHandle owns one descriptor and
 * closes it on Reset or when it goes. The free functions open, create, inspect, flush and remove
 * files through such handles. Most failures throw FileError built from errno, but CreateNewFile,
 * ExistingPermissions and SetPermissions report failure through their return value instead.
 * CreateTemporaryBeside makes a file that a caller flushes with FlushToDisk, renames, and makes
 * lasting with FlushFolderToDisk; RemoveIfStill undoes a creation without touching a file that has
 * replaced it.
 */
#include "core/io/file_handle.h"

#include "core/errors/run_error.h"

#ifdef _WIN32
#error "The guide's file layer is written for POSIX systems; a Windows port adds its own here."
#endif

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

[[noreturn]] void ThrowErrno(int code) {
    // An errno of zero describes no failure, so it is reported as EIO.
    throw FileError::FromErrno(code ? code : EIO);
}

int FlagsFor(OpenFor mode) {
    switch (mode) {
    case OpenFor::Reading:
        return O_RDONLY;
    case OpenFor::ReadingAndWriting:
        return O_RDWR;
    case OpenFor::Appending:
        return O_WRONLY | O_APPEND;
    }
    // Reached only for a value outside the enum; such a mode opens the file read-only.
    return O_RDONLY;
}

/// Sixteen letters and digits from the system's random source.
std::string UnguessableSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string suffix;
    for (int i = 0; i < 16; ++i) {
        // Each draw picks one of the 36 characters before the string's closing zero.
        suffix += kLetters[source() % (sizeof kLetters - 1)];
    }
    return suffix;
}

} // namespace

// Closes any descriptor held before, then takes the new one; Reset() with no argument just closes.
void FileHandle::Reset(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
}

FileHandle OpenRegularFile(const std::filesystem::path& path, OpenFor mode,
                           const SizeLimit& limit) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    FileHandle file(::open(path.c_str(), FlagsFor(mode) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        ThrowErrno(errno);
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        ThrowErrno(errno);
    }
    // A FIFO or a device gets past open thanks to O_NONBLOCK and is refused here, so no read ever
    // waits on it; a folder reports EISDIR, anything else EINVAL.
    if (!S_ISREG(status.st_mode)) {
        ThrowErrno(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    }
    // The size is taken once, at open; a file that grows afterwards is not caught here.
    if (static_cast<std::uint64_t>(status.st_size) > limit.Bytes) {
        throw FormatError(limit.Refusal);
    }
    const int flags = ::fcntl(file.Get(), F_GETFL);
    // Once the type is known, blocking mode is restored, so later reads and writes wait as usual.
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ThrowErrno(errno);
    }
    return file;
}

std::uint64_t FileSizeOf(const FileHandle& file) {
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        ThrowErrno(errno);
    }
    return static_cast<std::uint64_t>(status.st_size);
}

FileHandle CreateNewFile(const std::filesystem::path& path, unsigned mode) {
    // O_EXCL also refuses a link standing at path, dangling or not.
    return FileHandle(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                             static_cast<mode_t>(mode)));
}

FileHandle CreateTemporaryBeside(const std::filesystem::path& path,
                                 std::filesystem::path& temporary) {
    // As mkstemp does, but created with 0666 so the umask decides, as for any new file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For /a/b/notes.txt this gives /a/b/.notes.txt.tmp- followed by sixteen random
        // characters; a name already taken (EEXIST) just draws again.
        temporary =
            path.parent_path() / ("." + path.filename().string() + ".tmp-" + UnguessableSuffix());
        FileHandle file = CreateNewFile(temporary, 0666);
        if (file.IsOpen()) {
            return file;
        }
        if (errno != EEXIST) {
            ThrowErrno(errno);
        }
    }
    // After 100 names that were all taken, the failure is reported as EEXIST.
    ThrowErrno(EEXIST);
}

int ExistingPermissions(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return -1;
    }
    // The mask 07777 keeps the set-user, set-group and sticky bits with the nine permission bits
    // and drops the file type.
    return static_cast<int>(status.st_mode & 07777);
}

bool SetPermissions(const FileHandle& file, unsigned mode) {
    return ::fchmod(file.Get(), static_cast<mode_t>(mode)) == 0;
}

void FlushToDisk(const FileHandle& file) {
    if (::fsync(file.Get()) != 0 && errno != EINVAL) {
        ThrowErrno(errno);
    }
}

void FlushFolderToDisk(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which here means the current folder.
    const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
    FileHandle handle(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.IsOpen()) {
        ThrowErrno(errno);
    }
    FlushToDisk(handle);
}

void RemoveIfStill(const std::filesystem::path& path, const FileHandle& file) {
    struct stat ours {};
    struct stat there {};
    // lstat rather than stat: a link now standing at path has an inode other than the open file's,
    // so it is left alone.
    if (::fstat(file.Get(), &ours) == 0 && ::lstat(path.c_str(), &there) == 0 &&
        ours.st_dev == there.st_dev && ours.st_ino == there.st_ino) {
        ::unlink(path.c_str());
    }
}

std::filesystem::path HomeFolder() {
    // An empty HOME is skipped as if it were unset.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

} // namespace core
