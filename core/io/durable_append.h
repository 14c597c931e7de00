#pragma once
// Appending a record to a journal file so that it survives a crash or a power cut.

#include <filesystem>
#include <string_view>

namespace core {

/// Appends a journal record to file in one write with O_APPEND, after opening bytes when the file
/// is new or empty, and flushes the file to the disk; a file it created also has its folder
/// flushed, so the new name survives too. When the file's last byte is not a line end (a
/// line torn by a power cut), a CR LF goes first, so the torn line does not swallow the new
/// record. Throws FileError; the folder must exist.
void AppendRecordDurably(const std::filesystem::path& file, std::string_view opening,
                         std::string_view record);

} // namespace core
