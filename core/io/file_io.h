#pragma once
// Whole-file reading and writing with the guide's file errors.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace core {

/// Opens a file with C stdio; throws FileError from errno on failure.
std::FILE* OpenFileOrThrow(const std::filesystem::path& path, const char* mode);

/// A fresh hidden name in the same folder, for a file being written before it takes
/// the place of path.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path);

/// Reads a whole file as raw bytes. Throws FileError.
std::string ReadFileBytes(const std::filesystem::path& path);

/// A whole file in a buffer of its own, followed by zero bytes (see ReadFileBuffer).
struct FileBuffer {
    std::unique_ptr<char[]> Bytes;
    std::size_t Size = 0;
};

/// Called with each piece of a file right after it is read, while it is still in the cache:
/// the piece's offset in the file and its bytes.
using ChunkSeen = std::function<void(std::size_t offset, std::string_view bytes)>;

/// Reads a whole file as raw bytes, with `slack` zero bytes after its end, in pieces of a
/// size the cache holds; the buffer is not cleared first. Throws FileError.
FileBuffer ReadFileBuffer(const std::filesystem::path& path, std::size_t slack,
                          const ChunkSeen& seen);

/// Writes a chunk; returns false (with errno set) on failure. Tests pass their own to
/// make a write fail part-way.
using ChunkWriter = bool (*)(std::FILE* file, std::string_view bytes);
bool WriteChunk(std::FILE* file, std::string_view bytes);

/// Replaces a file whole or not at all: the bytes go to a temporary file in the same
/// folder, which is then renamed over the target. On failure the temporary file is
/// removed, the old file is left as it was, and FileError is thrown.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         ChunkWriter writer = WriteChunk);

/// Replaces a file whole or not at all, its bytes streamed by fill into the temporary
/// file. fill returns false (with errno set) when a write fails, or throws RunError; either
/// way the temporary file is removed and the old file is left as it was.
void ReplaceFileWith(const std::filesystem::path& path,
                     const std::function<bool(std::FILE* file)>& fill);

} // namespace core
