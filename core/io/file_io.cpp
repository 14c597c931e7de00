#include "core/io/file_io.h"

#include "core/errors/run_error.h"
#include "core/io/file_handle.h"
#include "core/io/large_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace core {
namespace {

[[noreturn]] void ThrowErrno(int code) {
    throw FileError::FromErrno(code ? code : EIO);
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) {
            std::fclose(f);
        }
    }
};
using StreamHandle = std::unique_ptr<std::FILE, FileCloser>;

/// Reads up to size bytes; fewer only at the end of the file. Throws FileError.
std::size_t ReadSome(const FileHandle& file, char* at, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(file.Get(), at, size);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            ThrowErrno(errno);
        }
    }
}

void CheckLimit(std::uint64_t size, const SizeLimit& limit) {
    // A file that grows while it is read is held to the same limit.
    if (size > limit.Bytes) {
        throw FormatError(limit.Refusal);
    }
}

/// A stream over a file this program opened itself.
std::FILE* StreamOf(FileHandle file, const char* mode) {
    std::FILE* stream = ::fdopen(file.Get(), mode);
    if (!stream) {
        ThrowErrno(errno);
    }
    file.Release();
    return stream;
}

} // namespace

std::FILE* OpenFileOrThrow(const std::filesystem::path& path, const char* mode,
                           const SizeLimit& limit) {
    const std::string_view m(mode);
    OpenFor how = OpenFor::Reading;
    if (m == "rb" || m == "r") {
        how = OpenFor::Reading;
    } else if (m == "r+b" || m == "rb+" || m == "r+") {
        how = OpenFor::ReadingAndWriting;
    } else if (m == "ab" || m == "a") {
        how = OpenFor::Appending;
    } else {
        // A file is created only through CreateNewFile or ReplaceFileWith.
        throw std::invalid_argument("OpenFileOrThrow opens existing files only");
    }
    return StreamOf(OpenRegularFile(path, how, limit), mode);
}

std::string ReadFileBytes(const std::filesystem::path& path, const SizeLimit& limit) {
    const FileHandle file = OpenRegularFile(path, OpenFor::Reading, limit);
    // The length the file reports, and one byte more so that its end is seen at once; the
    // length is only a hint.
    std::string data;
    ReserveLargeBuffer(data, static_cast<std::size_t>(FileSizeOf(file)) + 1);
    data.resize(data.capacity());
    std::size_t size = 0;
    for (;;) {
        if (size == data.size()) {
            data.resize(std::max<std::size_t>(2 * data.size(), 1 << 16));
        }
        const std::size_t n = ReadSome(file, data.data() + size, data.size() - size);
        if (n == 0) {
            break;
        }
        size += n;
        CheckLimit(size, limit);
    }
    data.resize(size);
    return data;
}

FileBuffer ReadFileBuffer(const std::filesystem::path& path, std::size_t slack,
                          const ChunkSeen& seen, const SizeLimit& limit) {
    constexpr std::size_t kPiece = 128 * 1024;
    const FileHandle file = OpenRegularFile(path, OpenFor::Reading, limit);
    // The length the file reports is a hint: one byte more, so that the end is seen
    // without growing the buffer; then doubling while the file goes on.
    std::size_t capacity = static_cast<std::size_t>(FileSizeOf(file)) + 1;
    FileBuffer buffer{std::make_unique_for_overwrite<char[]>(capacity + slack), 0};
    AdviseLargePages(buffer.Bytes.get(), capacity + slack);
    for (;;) {
        if (buffer.Size == capacity) {
            capacity *= 2;
            auto larger = std::make_unique_for_overwrite<char[]>(capacity + slack);
            std::memcpy(larger.get(), buffer.Bytes.get(), buffer.Size);
            buffer.Bytes = std::move(larger);
        }
        char* at = buffer.Bytes.get() + buffer.Size;
        const std::size_t n = ReadSome(file, at, std::min(kPiece, capacity - buffer.Size));
        if (n == 0) {
            break;
        }
        CheckLimit(buffer.Size + n, limit);
        seen(buffer.Size, std::string_view(at, n));
        buffer.Size += n;
    }
    std::memset(buffer.Bytes.get() + buffer.Size, 0, slack);
    return buffer;
}

bool WriteChunk(std::FILE* file, std::string_view bytes) {
    // An empty view may hold a null pointer, which fwrite must never get.
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         ChunkWriter writer) {
    ReplaceFileWith(path, [&](std::FILE* file) { return writer(file, bytes); });
}

void ReplaceFileWith(const std::filesystem::path& path,
                     const std::function<bool(std::FILE* file)>& fill) {
    std::filesystem::path temporary;
    FileHandle created = CreateTemporaryBeside(path, temporary);
    // A second handle on the same file: the stream closes its own, this one stays to
    // flush the file to the disk and to remove it only while it is still ours.
    FileHandle file(::dup(created.Get()));
    auto fail = [&](int code) {
        RemoveIfStill(temporary, created);
        ThrowErrno(code);
    };
    if (!file.IsOpen()) {
        fail(errno);
    }
    // The new file keeps the old one's permissions (a settings file readable by its owner
    // alone stays so); a new file has what the umask gave it.
    if (const int mode = ExistingPermissions(path); mode >= 0) {
        SetPermissions(created, static_cast<unsigned>(mode));
    }
    StreamHandle stream;
    try {
        stream.reset(StreamOf(std::move(file), "wb"));
        errno = 0;
        const bool filled = fill(stream.get());
        if (!filled || std::fflush(stream.get()) != 0) {
            fail(errno);
        }
        FlushToDisk(created);
    } catch (...) {
        stream.reset();
        RemoveIfStill(temporary, created);
        throw;
    }
    if (std::fclose(stream.release()) != 0) {
        fail(errno);
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        fail(ec.value());
    }
    // The rename itself reaches the disk only with its folder.
    FlushFolderToDisk(path.parent_path());
}

void AppendDurably(const std::filesystem::path& path, std::string_view bytes, bool mayCreate) {
    FileHandle file;
    bool created = false;
    if (mayCreate) {
        file = CreateNewFile(path, 0666);
        created = file.IsOpen();
        if (!created && errno != EEXIST) {
            ThrowErrno(errno);
        }
    }
    if (!created) {
        file = OpenRegularFile(path, OpenFor::ReadingAndWriting, kAnyFileLimit);
    }
    const off_t oldLength = ::lseek(file.Get(), 0, SEEK_END);
    if (oldLength < 0) {
        ThrowErrno(errno);
    }
    try {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                ThrowErrno(n < 0 ? errno : ENOSPC);
            }
            done += static_cast<std::size_t>(n);
        }
        FlushToDisk(file);
        if (created) {
            FlushFolderToDisk(path.parent_path());
        }
    } catch (...) {
        // No half record is left for the next append to run into.
        if (created) {
            RemoveIfStill(path, file);
        } else if (::ftruncate(file.Get(), oldLength) == 0) {
            ::fsync(file.Get());
        }
        throw;
    }
}

} // namespace core
