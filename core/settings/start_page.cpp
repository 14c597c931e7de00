/*
 * Builds hello.html from the four cover texts and writes it by atomic replace.
 */
#include "core/settings/start_page.h"

#include "core/io/file_io.h"
#include "core/text/cp1251.h"

namespace core {

std::string BuildStartPage(const GuideSettings& s) {
    // Only these four texts are checked, since the header and the passwords do not appear on the
    // page.
    for (const auto* text : {&s.Announcement, &s.Title, &s.Discipline, &s.Authors}) {
        CheckStorableLine(*text);
    }
    const std::string lines[] = {
        R"(<html><head></head><body><h2 align="center">)",
        s.Announcement,
        R"(</h2><br><h2 align="center">)",
        s.Title,
        R"(</h2><br><h2 align="center">)",
        s.Discipline,
        R"(</h2><br><h2 align="center">)",
        s.Authors,
        R"(</h2><br></body></html>)",
    };
    std::string page;
    for (const auto& line : lines) {
        // Each markup piece and each text becomes its own CR LF line in Windows-1251, giving nine
        // lines.
        page += Utf8ToCp1251(line);
        page += "\r\n";
    }
    return page;
}

void WriteStartPage(const std::filesystem::path& file, const GuideSettings& settings) {
    WriteFileAtomically(file, BuildStartPage(settings));
}

} // namespace core
