#include "core/io/durable_append.h"

#include "core/errors/run_error.h"

#include <cerrno>
#include <string>

#ifdef _WIN32
#error                                                                                             \
    "AppendRecordDurably needs its Windows counterpart: CreateFileW with FILE_APPEND_DATA, WriteFile, FlushFileBuffers"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core {
namespace {

[[noreturn]] void Fail(int code) {
    throw FileError::FromErrno(code ? code : EIO);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    /// Closes now, reporting the close's error.
    void Close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            Fail(errno);
        }
    }

private:
    int fd_;
};

/// Opens the file for appending; created tells whether this call made it.
int OpenForAppend(const std::filesystem::path& file, bool& created) {
    for (;;) {
        int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) {
            created = false;
            return fd;
        }
        fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_CREAT | O_EXCL, 0644);
        if (fd >= 0 || errno != EEXIST) {
            created = fd >= 0;
            return fd;
        }
        // Another process created it in between: open it as it is.
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    Descriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        Fail(errno);
    }
    if (::fsync(dir.get()) != 0 && errno != EINVAL) {
        Fail(errno);
    }
}

} // namespace

void AppendRecordDurably(const std::filesystem::path& file, std::string_view opening,
                         std::string_view record) {
    bool created = false;
    Descriptor fd(OpenForAppend(file, created));
    if (fd.get() < 0) {
        Fail(errno);
    }
    // Two programs of one computer share its file: the lock keeps the look at the file's
    // end and the write together, so only one of them writes the opening. It goes with the
    // descriptor's close. A share that locks nothing (ENOLCK) still takes the record.
    while (::flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        Fail(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(EISDIR);
    }
    std::string bytes;
    bytes.reserve(opening.size() + record.size() + 2);
    if (info.st_size == 0) {
        bytes += opening;
    } else {
        char last = '\n';
        if (::pread(fd.get(), &last, 1, info.st_size - 1) == 1 && last != '\n') {
            bytes += "\r\n";
        }
    }
    bytes += record;
    // One write: a record is never interleaved with another process's, and a failed write
    // leaves at most a torn last line, which the reader skips.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        if (wrote == 0) {
            Fail(ENOSPC);
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (::fsync(fd.get()) != 0) {
        Fail(errno);
    }
    fd.Close();
    if (created) {
        SyncFolder(file.parent_path());
    }
}

} // namespace core
