// Word .docx: a zip archive (libzip) whose word/document.xml holds the text in w:t
// elements. The core has no XML library, and the text needs only these few elements, so a
// small scan of the tags reads them: w:t gives text, the end of a paragraph a line end, a
// tab or a break a blank.

#include "core/search/markup_text.h"
#include "core/search/material_text.h"

#include <zip.h>

#include <memory>
#include <optional>

namespace core {
namespace {

// No lesson document is this large; a bigger entry is more likely a zip bomb.
constexpr zip_uint64_t kLargestPart = 64u << 20;

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

/// An entry's bytes; nothing when the archive has no such entry.
std::optional<std::string> ReadEntry(zip_t* archive, const char* name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return std::nullopt;
    }
    if (stat.size > kLargestPart) {
        throw TextExtractionError("текст документа Word слишком велик");
    }
    zip_file_t* entry = zip_fopen(archive, name, 0);
    if (!entry) {
        throw TextExtractionError("документ Word повреждён");
    }
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_fread(entry, bytes.data(), stat.size);
    zip_fclose(entry);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        throw TextExtractionError("документ Word повреждён");
    }
    return bytes;
}

/// The element name of a tag starting at "<" (with "/" for a closing tag).
std::string_view TagName(std::string_view xml, std::size_t lt) {
    std::size_t end = lt + 1;
    while (end < xml.size() && xml[end] != ' ' && xml[end] != '>' && xml[end] != '\t' &&
           xml[end] != '\r' && xml[end] != '\n' && !(xml[end] == '/' && end > lt + 1)) {
        ++end;
    }
    return xml.substr(lt + 1, end - lt - 1);
}

/// The text of the first element with this name, entities decoded; empty when none.
std::string ElementText(std::string_view xml, std::string_view name) {
    const std::string open = "<" + std::string(name) + ">";
    const std::size_t start = xml.find(open);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t from = start + open.size();
    const std::size_t end = xml.find("</" + std::string(name) + ">", from);
    std::string out;
    AppendMarkupText(out, xml.substr(from, end == std::string_view::npos ? 0 : end - from));
    return CollapseBlanks(out);
}

std::string DocumentBody(std::string_view xml) {
    std::string body;
    body.reserve(xml.size() / 4);
    std::size_t pos = 0;
    while ((pos = xml.find('<', pos)) != std::string_view::npos) {
        const std::string_view name = TagName(xml, pos);
        const std::size_t gt = xml.find('>', pos);
        if (gt == std::string_view::npos) {
            break;
        }
        const bool empty = xml[gt - 1] == '/';
        pos = gt + 1;
        if (name == "w:t" && !empty) {
            const std::size_t end = xml.find("</w:t>", pos);
            const std::size_t stop = end == std::string_view::npos ? xml.size() : end;
            AppendMarkupText(body, xml.substr(pos, stop - pos));
            pos = stop;
        } else if (name == "/w:p") {
            body += '\n';
        } else if (name == "w:tab" || name == "w:br" || name == "w:cr") {
            body += ' ';
        }
    }
    return body;
}

} // namespace

MaterialText DocxText(const std::filesystem::path& file) {
    int error = 0;
    const std::u8string name = file.u8string(); // libzip takes UTF-8 names everywhere
    Archive archive(zip_open(reinterpret_cast<const char*>(name.c_str()), ZIP_RDONLY, &error));
    if (!archive) {
        throw TextExtractionError("файл не является документом Word .docx");
    }
    const auto document = ReadEntry(archive.get(), "word/document.xml");
    if (!document) {
        throw TextExtractionError("в архиве нет текста документа Word");
    }
    MaterialText out;
    out.body = DocumentBody(*document);
    if (const auto properties = ReadEntry(archive.get(), "docProps/core.xml")) {
        out.title = ElementText(*properties, "dc:title");
    }
    return out;
}

} // namespace core
