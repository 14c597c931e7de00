#pragma once
// The text of a file to import: read within a size limit, refused when it is empty or not
// text, decoded to UTF-8 from UTF-8 (with or without a byte-order mark) or Windows-1251,
// and its format told from the content.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

/// The largest file an import reads (45 MiB, 47 MB): a bank of 100,000 questions in our
/// own Moodle XML fits; a 50 MB file is refused before it is read.
inline constexpr std::uintmax_t kMaxImportBytes = 45u << 20;

enum class ExchangeFormat { Gift, Aiken, MoodleXml };

/// Reads and decodes a file to import. Throws FileError when it cannot be read, FormatError
/// (Russian) when it is larger than kMaxImportBytes, empty or binary.
std::string ReadImportText(const std::filesystem::path& file);

/// Decodes the bytes of a file: a UTF-8 byte-order mark is dropped; bytes that are
/// well-formed UTF-8 are taken as they are; any other bytes are read as Windows-1251.
/// Throws FormatError for an empty file, a UTF-16 or UTF-32 one, and for binary data (a NUL
/// byte, or control bytes other than tab, line ends and form feed).
std::string DecodeImportBytes(std::string bytes);

/// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

/// The format by content: "<" as the first character that is not blank is Moodle XML; a
/// line starting with "ANSWER:" (or the Russian "ОТВЕТ:") is Aiken; an answer block in
/// braces "{" is GIFT (Aiken is looked for first: a question of it may hold a brace, while
/// an "ANSWER:" line is nothing GIFT writes). Throws FormatError when none fits.
ExchangeFormat DetectFormat(std::string_view text);

/// The format an export file's name ending picks, lower case without the dot: "gift"
/// GIFT, "txt" Aiken, "xml" Moodle XML; nothing for any other.
std::optional<ExchangeFormat> FormatForEnding(std::string_view ending);

/// The name a format is shown by ("GIFT", "Aiken", "Moodle XML").
const char* FormatName(ExchangeFormat format);

/// Throws FormatError with the text "Строка N: what".
[[noreturn]] void ThrowAtLine(int line, const std::string& what);

} // namespace core
