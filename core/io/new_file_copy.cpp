#include "core/io/new_file_copy.h"

#include "core/errors/run_error.h"
#include "core/io/file_handle.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

/// Copies the rest of from into to through a buffer; false (errno set) on failure.
bool CopyThroughBuffer(int from, int to) {
    char buffer[1 << 17];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n == 0;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            if (w <= 0) {
                return false;
            }
            done += w;
        }
    }
}

/// Copies a whole file: a small one through a buffer (fewest calls), a large one in the
/// kernel where it can (no bytes through this program).
bool CopyContents(int from, int to, std::uint64_t size) {
    if (size < (1u << 20)) {
        return CopyThroughBuffer(from, to);
    }
    bool started = false;
    for (;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (n == 0) {
            return true;
        }
        if (n > 0) {
            started = true;
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        // File systems and kernels that cannot copy this way say so before the first byte.
        if (!started && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                         errno == EOPNOTSUPP || errno == EBADF)) {
            return CopyThroughBuffer(from, to);
        }
        return false;
    }
}

} // namespace

NewFileCopy CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to,
                          const SizeLimit& limit) {
    // The source is checked before the target is looked at: a source that is missing, a
    // folder, a FIFO, unreadable or too large fails with the target untouched.
    FileHandle source;
    try {
        source = OpenRegularFile(from, OpenFor::Reading, limit);
    } catch (const RunError&) {
        return NewFileCopy::Failed;
    }
    struct stat status {};
    if (::fstat(source.Get(), &status) != 0) {
        return NewFileCopy::Failed;
    }
    // Created here, exclusively: whatever stood at the target before is never touched,
    // and only this file is removed when the copy fails.
    FileHandle target = CreateNewFile(to, status.st_mode & 0777);
    if (!target.IsOpen()) {
        return errno == EEXIST ? NewFileCopy::TargetExists : NewFileCopy::Failed;
    }
    if (!CopyContents(source.Get(), target.Get(), static_cast<std::uint64_t>(status.st_size))) {
        RemoveIfStill(to, target);
        return NewFileCopy::Failed;
    }
    // Some file systems report a failed write only when the file is closed.
    struct stat created {};
    ::fstat(target.Get(), &created);
    if (::close(target.Release()) != 0) {
        struct stat there {};
        if (::lstat(to.c_str(), &there) == 0 && there.st_dev == created.st_dev &&
            there.st_ino == created.st_ino) {
            ::unlink(to.c_str());
        }
        return NewFileCopy::Failed;
    }
    return NewFileCopy::Copied;
}

} // namespace core
