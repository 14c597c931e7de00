#include "core/io/durable_append.h"

#include "core/errors/run_error.h"
#include "core/io/file_handle.h"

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

} // namespace

void AppendRecordDurably(const std::filesystem::path& file, std::string_view opening,
                         std::string_view record) {
    bool created = false;
    FileHandle fd(OpenForAppend(file, created));
    if (!fd.IsOpen()) {
        Fail(errno);
    }
    // Two programs of one computer share its file: the lock keeps the look at the file's
    // end and the write together, so only one of them writes the opening. It goes with the
    // descriptor's close. A share that locks nothing (ENOLCK) still takes the record.
    while (::flock(fd.Get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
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
        if (::pread(fd.Get(), &last, 1, info.st_size - 1) == 1 && last != '\n') {
            bytes += "\r\n";
        }
    }
    bytes += record;
    // One write: a record is never interleaved with another process's, and a failed write
    // leaves at most a torn last line, which the reader skips.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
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
    if (::fsync(fd.Get()) != 0) {
        Fail(errno);
    }
    // Closed here, so that its error is heard.
    if (::close(fd.Release()) != 0 && errno != EINTR) {
        Fail(errno);
    }
    if (created) {
        FlushFolderToDisk(file.parent_path());
    }
}

} // namespace core
