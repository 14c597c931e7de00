/*
 * Picks a text reader for a material by its lower-cased extension, and decodes plain text.
 * ReadMaterialText sends pages, web archives and plain text through ReadSmallFile, which refuses
 * files over 32 MiB. The PDF and .docx readers get the path and read the file themselves.
 */
#include "core/search/material_text.h"

#include "core/io/file_io.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace core {
namespace {

std::string LowerExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Pages and plain texts larger than this are not lesson materials but data; they are
// indexed by name only.
constexpr std::uintmax_t kLargestTextFile = 32u << 20;

std::string ReadSmallFile(const std::filesystem::path& file) {
    // file_size throws filesystem_error for a missing file, before any bytes are read.
    if (std::filesystem::file_size(file) > kLargestTextFile) {
        throw TextExtractionError("файл слишком велик для поиска по тексту");
    }
    return ReadFileBytes(file);
}

} // namespace

bool HasSearchableText(const std::filesystem::path& file) {
    static constexpr std::array<std::string_view, 6> kKinds{".htm", ".html", ".mht",
                                                            ".pdf", ".docx", ".txt"};
    const std::string extension = LowerExtension(file);
    return std::find(kKinds.begin(), kKinds.end(), extension) != kKinds.end();
}

MaterialText ReadMaterialText(const std::filesystem::path& file) {
    const std::string extension = LowerExtension(file);
    if (extension == ".htm" || extension == ".html") {
        return HtmlText(ReadSmallFile(file));
    }
    if (extension == ".mht") {
        return MhtText(ReadSmallFile(file));
    }
    if (extension == ".pdf") {
        return PdfText(file);
    }
    if (extension == ".docx") {
        return DocxText(file);
    }
    if (extension == ".txt") {
        return PlainText(ReadSmallFile(file));
    }
    // Reached only for extensions outside the list that HasSearchableText accepts.
    throw TextExtractionError("файлы этого вида не читаются для поиска");
}

MaterialText PlainText(std::string_view bytes) {
    // A UTF-8 byte order mark is stripped and forces UTF-8; without one, the empty charset lets
    // CharsetToUtf8 choose between UTF-8 and Windows-1251.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        return {{}, CharsetToUtf8(bytes.substr(3), "utf-8")};
    }
    return {{}, CharsetToUtf8(bytes, {})};
}

} // namespace core
