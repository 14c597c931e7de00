#include "core/io/file_io.h"

#include "core/errors/run_error.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <system_error>

namespace core {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) {
            std::fclose(f);
        }
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::FILE* OpenRaw(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wmode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

} // namespace

std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto suffix = ".tmp-" + std::to_string(stamp) + "-" + std::to_string(counter++);
    return path.parent_path() / ("." + path.filename().string() + suffix);
}

std::FILE* OpenFileOrThrow(const std::filesystem::path& path, const char* mode) {
    errno = 0;
    std::FILE* f = OpenRaw(path, mode);
    if (!f) {
        throw FileError::FromErrno(errno ? errno : EIO);
    }
    return f;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    FileHandle f(OpenFileOrThrow(path, "rb"));
    auto readError = [&] { return FileError::FromErrno(errno ? errno : EIO); };
    // Read the length the file reports in one go (large test files are read whole),
    // then whatever follows in chunks: the length is only a hint.
    std::string data;
    std::error_code ec;
    const auto length = std::filesystem::file_size(path, ec);
    if (!ec && length < data.max_size()) {
        data.resize(static_cast<std::size_t>(length));
        const std::size_t n = std::fread(data.data(), 1, data.size(), f.get());
        data.resize(n);
        if (std::ferror(f.get())) {
            throw readError();
        }
    }
    char buffer[1 << 16];
    while (!std::feof(f.get())) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
        data.append(buffer, n);
        if (std::ferror(f.get())) {
            throw readError();
        }
    }
    if (std::fclose(f.release()) != 0) {
        throw readError();
    }
    return data;
}

FileBuffer ReadFileBuffer(const std::filesystem::path& path, std::size_t slack,
                          const ChunkSeen& seen) {
    constexpr std::size_t kPiece = 128 * 1024;
    FileHandle f(OpenFileOrThrow(path, "rb"));
    std::setvbuf(f.get(), nullptr, _IONBF, 0); // the pieces go straight into the buffer
    // The length the file reports is a hint: one byte more, so that the end is seen
    // without growing the buffer; then doubling while the file goes on.
    std::error_code ec;
    const auto length = std::filesystem::file_size(path, ec);
    std::size_t capacity = ec ? kPiece : static_cast<std::size_t>(length) + 1;
    FileBuffer file{std::make_unique_for_overwrite<char[]>(capacity + slack), 0};
    for (;;) {
        if (file.Size == capacity) {
            capacity *= 2;
            auto larger = std::make_unique_for_overwrite<char[]>(capacity + slack);
            std::memcpy(larger.get(), file.Bytes.get(), file.Size);
            file.Bytes = std::move(larger);
        }
        char* at = file.Bytes.get() + file.Size;
        const std::size_t n = std::fread(at, 1, std::min(kPiece, capacity - file.Size), f.get());
        if (n == 0) {
            if (std::ferror(f.get())) {
                throw FileError::FromErrno(errno ? errno : EIO);
            }
            break;
        }
        seen(file.Size, std::string_view(at, n));
        file.Size += n;
    }
    if (std::fclose(f.release()) != 0) {
        throw FileError::FromErrno(errno ? errno : EIO);
    }
    std::memset(file.Bytes.get() + file.Size, 0, slack);
    return file;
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
    const auto temporary = TemporaryPathBeside(path);
    auto removeTemporary = [&] {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    };
    auto fail = [&](int code) {
        removeTemporary();
        throw FileError::FromErrno(code ? code : EIO);
    };

    FileHandle f(OpenRaw(temporary, "wb"));
    if (!f) {
        throw FileError::FromErrno(errno ? errno : EIO);
    }
    errno = 0;
    bool filled = false;
    try {
        filled = fill(f.get());
    } catch (...) {
        f.reset();
        removeTemporary();
        throw;
    }
    if (!filled || std::fflush(f.get()) != 0) {
        const int code = errno;
        f.reset();
        fail(code);
    }
    if (std::fclose(f.release()) != 0) {
        fail(errno);
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        fail(ec.value());
    }
}

} // namespace core
