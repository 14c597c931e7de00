#pragma once
// The searchable text of a material: its title and the words a reader sees in it.

#include "core/errors/run_error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

/// A material whose text cannot be read: damaged, encrypted, not what its name says.
class TextExtractionError : public RunError {
public:
    using RunError::RunError;
};

struct MaterialText {
    std::string title; ///< UTF-8; empty when the file names none
    std::string body;  ///< UTF-8, words separated by blanks and line ends
};

/// Whether the file's contents are read for search (by its extension, any letter case):
/// web pages, web archives, PDF, Word .docx and plain text.
bool HasSearchableText(const std::filesystem::path& file);

/// Reads the text of a material of one of the kinds above. Throws TextExtractionError
/// (or FileError) when it cannot.
MaterialText ReadMaterialText(const std::filesystem::path& file);

/// A web page's bytes: the charset its meta tag names, else UTF-8 when the bytes are valid
/// UTF-8, else Windows-1251. charsetHint (from a web archive's part header) wins over both.
MaterialText HtmlText(std::string_view bytes, std::string_view charsetHint = {});
/// A web archive (.mht): the text of its first HTML part.
MaterialText MhtText(std::string_view bytes);
/// Plain text: UTF-8 when valid, else Windows-1251.
MaterialText PlainText(std::string_view bytes);
MaterialText PdfText(const std::filesystem::path& file);
MaterialText DocxText(const std::filesystem::path& file);

/// Bytes in a named charset to UTF-8: UTF-8 passes through, Windows-1251 is converted, an
/// empty or unknown name means UTF-8 when the bytes are valid UTF-8, else Windows-1251.
std::string CharsetToUtf8(std::string_view bytes, std::string_view charset);

} // namespace core
