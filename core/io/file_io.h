#pragma once
// Whole-file reading and writing with the guide's file errors.

#include "core/io/file_handle.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace core {

/// Opens an existing regular file as a C stdio stream ("rb", "r+b" or "ab"), as
/// OpenRegularFile does; throws FileError from errno on failure, FormatError past limit.
std::FILE* OpenFileOrThrow(const std::filesystem::path& path, const char* mode,
                           const SizeLimit& limit = kNoSizeLimit);

/// Reads a whole regular file as raw bytes. Throws FileError, and FormatError with the
/// limit's refusal for a file larger than the limit.
std::string ReadFileBytes(const std::filesystem::path& path,
                          const SizeLimit& limit = kAnyFileLimit);

/// A whole file in a buffer of its own, followed by zero bytes (see ReadFileBuffer).
struct FileBuffer {
    std::unique_ptr<char[]> Bytes;
    std::size_t Size = 0;
};

/// Called with each piece of a file right after it is read, while it is still in the cache:
/// the piece's offset in the file and its bytes.
using ChunkSeen = std::function<void(std::size_t offset, std::string_view bytes)>;

/// Reads a whole regular file as raw bytes, with `slack` zero bytes after its end, in
/// pieces of a size the cache holds; the buffer is not cleared first. Throws FileError,
/// and FormatError as ReadFileBytes.
FileBuffer ReadFileBuffer(const std::filesystem::path& path, std::size_t slack,
                          const ChunkSeen& seen, const SizeLimit& limit = kAnyFileLimit);

/// Writes a chunk; returns false (with errno set) on failure. Tests pass their own to
/// make a write fail part-way.
using ChunkWriter = bool (*)(std::FILE* file, std::string_view bytes);
bool WriteChunk(std::FILE* file, std::string_view bytes);

/// Replaces a file whole or not at all, so that a power cut or a pulled stick leaves
/// either the old file or the new one: the bytes go to a temporary file created
/// exclusively under an unguessable name in the same folder, with the old file's
/// permissions, flushed to the disk, then renamed over the target, and the folder is
/// flushed after the rename. On failure the temporary file is removed, the old file is
/// left as it was, and FileError is thrown.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         ChunkWriter writer = WriteChunk);

/// Replaces a file whole or not at all, its bytes streamed by fill into the temporary
/// file. fill returns false (with errno set) when a write fails, or throws RunError; either
/// way the temporary file is removed and the old file is left as it was.
void ReplaceFileWith(const std::filesystem::path& path,
                     const std::function<bool(std::FILE* file)>& fill);

/// Appends bytes at the end of a regular file and flushes them to the disk before it
/// returns; with mayCreate a missing file is created first (and its folder flushed).
/// Throws FileError; on failure the file is cut back to its old length (a file it created
/// is removed), so no half record is left for the next append to run into.
void AppendDurably(const std::filesystem::path& path, std::string_view bytes, bool mayCreate);

} // namespace core
