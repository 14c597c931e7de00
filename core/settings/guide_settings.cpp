/*
 * Reads and writes prompt.dat as Windows-1251 lines and converts to and from UTF-8 at the
 * boundary. The two password lines pass through a self-inverse XOR scramble. Loading splits the
 * bytes into lines, converts up to the requested count and maps the lines onto fields by position.
 * Encoding checks each field and joins the fields with CR LF.
 */
#include "core/settings/guide_settings.h"

#include "core/io/file_io.h"
#include "core/text/cp1251.h"

namespace core {
namespace {

constexpr char kScrambleKey = 0x1D;
constexpr char kEndOfFile = 0x1A;

} // namespace

std::vector<std::string> SplitSettingsLines(std::string_view bytes) {
    // Everything from the first 0x1A on is ignored, even text on the same line.
    if (const auto eof = bytes.find(kEndOfFile); eof != std::string_view::npos) {
        bytes = bytes.substr(0, eof);
    }
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c != '\r') {
            line.push_back(c);
        }
    }
    // A last line without an LF is kept only when it is not empty, so "a\r\nb" and "a\r\nb\r\n"
    // both give two lines.
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> LoadGuideSettings(const std::filesystem::path& file, int lineCount) {
    auto raw = SplitSettingsLines(ReadFileBytes(file, kSettingsFileLimit));
    // Lines past lineCount are dropped and missing ones stay empty, so the result has lineCount
    // entries.
    std::vector<std::string> lines(static_cast<std::size_t>(lineCount));
    for (std::size_t i = 0; i < lines.size() && i < raw.size(); ++i) {
        lines[i] = Cp1251ToUtf8(raw[i]);
    }
    return lines;
}

GuideSettings GuideSettingsFromLines(const std::vector<std::string>& lines) {
    auto at = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    // Fields 4 and 5 are the password lines, which are stored scrambled.
    return GuideSettings{at(0), at(1), at(2), at(3), ScrambleText(at(4)), ScrambleText(at(5)),
                         at(6)};
}

GuideSettings LoadGuideSettings(const std::filesystem::path& file) {
    return GuideSettingsFromLines(LoadGuideSettings(file, 7));
}

std::string EncodeGuideSettings(const GuideSettings& s) {
    const std::string* fields[] = {&s.Announcement, &s.Title,           &s.Discipline,
                                   &s.Authors,      &s.TeacherPassword, &s.AssistantPassword,
                                   &s.Header};
    std::string bytes;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        // A throw here leaves only a partial local string, so nothing reaches any file.
        CheckStorableLine(*fields[i]);
        const bool password = i == 4 || i == 5;
        bytes += Utf8ToCp1251(password ? ScrambleText(*fields[i]) : *fields[i]);
        bytes += "\r\n";
    }
    return bytes;
}

void SaveGuideSettings(const std::filesystem::path& file, const GuideSettings& settings) {
    WriteFileAtomically(file, EncodeGuideSettings(settings));
}

std::string ScrambleText(std::string_view text) {
    // Every character of the code page maps to one byte and back without loss, so the
    // transform runs on the bytes while the API speaks UTF-8.
    std::string bytes = Utf8ToCp1251(text);
    for (char& c : bytes) {
        // XOR with the same key twice gives back the original byte, so this one function scrambles
        // on save and unscrambles on load.
        c ^= kScrambleKey;
    }
    return Cp1251ToUtf8(bytes);
}

} // namespace core
