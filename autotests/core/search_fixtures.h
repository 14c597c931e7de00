#pragma once
// Small files of each kind the search reads, made by the tests themselves.

#include "core/text/cp1251.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// A PDF with one page per text, each a line of Russian or English in Helvetica. Cyrillic
/// letters go in as Windows-1251 bytes that the font's encoding names by their Adobe glyph
/// names (afii10017 is "А"), which a PDF reader maps back to Unicode.
inline std::string MakePdf(const std::vector<std::string>& pageTexts) {
    std::string differences = "[168 /afii10023 184 /afii10071 192";
    for (int lower = 0; lower < 2; ++lower) {
        for (int i = 0; i < 32; ++i) { // А..Я, then а..я; Ё and ё sit among their names
            differences += " /afii" + std::to_string((lower ? 10065 : 10017) + i + (i >= 6));
        }
    }
    differences += "]";

    std::vector<std::string> objects;
    const int pages = static_cast<int>(pageTexts.size());
    std::string kids;
    for (int i = 0; i < pages; ++i) {
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    }
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                      " >>");
    // Helvetica has no widths of its own for the Cyrillic glyphs: without these, the
    // letters would stand on one spot and a reader would take repeats for overprinting.
    std::string widths = "[";
    for (int code = 32; code <= 255; ++code) {
        widths += " 600";
    }
    widths += "]";
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 "
                      "/LastChar 255 /Widths " +
                      widths +
                      " /Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding "
                      "/Differences " +
                      differences + " >> >>");
    for (int i = 0; i < pages; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources "
                          "<< /Font << /F1 3 0 R >> >> /Contents " +
                          std::to_string(5 + 2 * i) + " 0 R >>");
        const std::string stream =
            "BT /F1 14 Tf 72 760 Td (" + core::Utf8ToCp1251(pageTexts[i]) + ") Tj ET";
        objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream +
                          "\nendstream");
    }

    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

/// A .docx with one paragraph per text (UTF-8), and a title in its properties.
inline void MakeDocx(const std::filesystem::path& file, const std::vector<std::string>& paragraphs,
                     const std::string& title = {}) {
    std::string body;
    for (const std::string& text : paragraphs) {
        body += "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + text +
                "</w:t></w:r><w:r><w:tab/><w:t>.</w:t></w:r></w:p>";
    }
    const std::vector<std::pair<std::string, std::string>> entries{
        {"[Content_Types].xml",
         "<?xml version=\"1.0\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"word/document.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
         "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
             body +
             "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>таблица</w:t></w:r></w:p></w:tc></w:tr>"
             "</w:tbl></w:body></w:document>"},
        {"docProps/core.xml", "<?xml version=\"1.0\"?><cp:coreProperties><dc:title>" + title +
                                  "</dc:title></cp:coreProperties>"},
    };
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        throw std::runtime_error("cannot create " + file.string());
    }
    for (const auto& [name, text] : entries) {
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name);
        }
    }
    // The buffers are read when the archive is written, here.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + file.string());
    }
}

/// Quoted-printable: bytes outside printable ASCII as =XX, lines cut at 76 with a soft break.
inline std::string QuotedPrintable(const std::string& bytes) {
    std::string out;
    std::size_t lineLength = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        std::string piece;
        if (c == '\n') {
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        if (c == '\r') {
            continue;
        }
        if (byte >= 33 && byte <= 126 && c != '=') {
            piece = std::string(1, c);
        } else if (c == ' ') {
            piece = " ";
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "=%02X", byte);
            piece = hex;
        }
        if (lineLength + piece.size() > 75) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += piece;
        lineLength += piece.size();
    }
    return out;
}

} // namespace testing_support
