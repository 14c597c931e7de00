#pragma once
// Opening files safely: only regular files, never blocking on a FIFO, never past a size
// the caller can hold; creating files exclusively; flushing them to the disk. The one
// place that speaks to the operating system's file calls.

#include <cstdint>
#include <filesystem>
#include <string>

namespace core {

/// An open file descriptor, closed when it goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() { Reset(); }
    FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Reset(int fd = -1);

private:
    int fd_ = -1;
};

/// The largest file a reader takes, and the Russian refusal for a larger one.
struct SizeLimit {
    std::uint64_t Bytes;
    const char* Refusal;
};

/// For files only copied, never held in memory (lessons' videos may be large).
inline constexpr SizeLimit kNoSizeLimit{UINT64_MAX, ""};

/// Any file the guide reads whole without a limit of its own.
inline constexpr SizeLimit kAnyFileLimit{256ull << 20,
                                         "Файл слишком велик: программа читает файлы не "
                                         "больше 256 МБ"};

/// How a file is opened.
enum class OpenFor { Reading, ReadingAndWriting, Appending };

/// Opens an existing regular file. A FIFO, a device or a folder is refused without
/// waiting on it ("Invalid filename"); a file larger than limit throws FormatError with
/// the limit's refusal; any other failure throws FileError from errno.
FileHandle OpenRegularFile(const std::filesystem::path& path, OpenFor mode,
                           const SizeLimit& limit = kAnyFileLimit);

/// The size of an open file. Throws FileError.
std::uint64_t FileSizeOf(const FileHandle& file);

/// Creates a file that must not exist yet (never through a link), with the permissions
/// mode as the umask leaves them. Returns a closed handle with errno set on failure
/// (EEXIST when anything stands at path).
FileHandle CreateNewFile(const std::filesystem::path& path, unsigned mode);

/// Creates a fresh file beside path under a hidden name no other program can guess,
/// exclusively; the name is returned through temporary. Throws FileError.
FileHandle CreateTemporaryBeside(const std::filesystem::path& path,
                                 std::filesystem::path& temporary);

/// The permission bits of the file at path (links followed), or -1 when there is none.
int ExistingPermissions(const std::filesystem::path& path);

/// Gives an open file the permission bits mode; false (errno set) on failure.
bool SetPermissions(const FileHandle& file, unsigned mode);

/// Writes a file's data to the disk before it returns. Throws FileError. A file system
/// that cannot be flushed (EINVAL) counts as flushed.
void FlushToDisk(const FileHandle& file);

/// Writes a folder's entries (a rename or a new name in it) to the disk. Throws FileError
/// as FlushToDisk.
void FlushFolderToDisk(const std::filesystem::path& folder);

/// Removes path only when it is still the very file that file holds open (created by
/// this program), so a file put in its place meanwhile is never removed.
void RemoveIfStill(const std::filesystem::path& path, const FileHandle& file);

/// The user's home folder ($HOME, else the password database); empty when unknown.
std::filesystem::path HomeFolder();

} // namespace core
