/*
 * Decodes character references in text taken from between markup tags, and squeezes runs of
 * whitespace. AppendMarkupText scans for each "&", asks ReferenceValue for a numeric or listed
 * named value and appends its UTF-8; CollapseBlanks is a separate pass over text already decoded.
 */
#include "core/search/markup_text.h"

#include "core/text/utf8.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

namespace core {
namespace {

/// The named references pages of this kind use; the full HTML list is two thousand long.
constexpr std::array<std::pair<std::string_view, char32_t>, 31> kNamedReferences{{
    {"amp", U'&'},    {"lt", U'<'},     {"gt", U'>'},    {"quot", U'"'},   {"apos", U'\''},
    {"nbsp", U' '},   {"mdash", U'—'},  {"ndash", U'–'}, {"laquo", U'«'},  {"raquo", U'»'},
    {"hellip", U'…'}, {"copy", U'©'},   {"reg", U'®'},   {"deg", U'°'},    {"times", U'×'},
    {"bull", U'•'},   {"middot", U'·'}, {"lsquo", U'‘'}, {"rsquo", U'’'},  {"ldquo", U'“'},
    {"rdquo", U'”'},  {"bdquo", U'„'},  {"minus", U'−'}, {"plusmn", U'±'}, {"sup2", U'²'},
    {"sup3", U'³'},   {"frac12", U'½'}, {"para", U'¶'},  {"sect", U'§'},   {"shy", U'\u00AD'},
    {"euro", U'€'},
}};

/// The code point of a reference's name (without "&" and ";"), if it is one.
std::optional<char32_t> ReferenceValue(std::string_view name) {
    // Numeric form: "#1073" reads "1073" as decimal and "#x44F" reads "44F" as hex. No digits,
    // extra characters, zero, values above 0x10FFFF and surrogates all give nothing.
    if (!name.empty() && name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        if (error != std::errc() || end != digits.data() + digits.size() || value == 0 ||
            value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        return static_cast<char32_t>(value);
    }
    // Names match exactly, so letter case matters: "AMP" is not found and stays as written.
    for (const auto& [known, value] : kNamedReferences) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

void AppendMarkupText(std::string& out, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            return;
        }
        out.append(text.substr(pos, amp - pos));
        const std::size_t semicolon = text.find(';', amp + 1);
        // References are short; a far ";" belongs to something else.
        if (semicolon != std::string_view::npos && semicolon - amp <= 10) {
            // The name is the text between "&" and ";", so "&nbsp;" gives "nbsp"; the limit of 10
            // allows names up to 9 bytes, enough for "#x10FFFF".
            if (const auto value = ReferenceValue(text.substr(amp + 1, semicolon - amp - 1))) {
                // A soft hyphen is dropped, so "pa&shy;ge" becomes "page" and is indexed as one
                // word.
                if (*value != U'\u00AD') {
                    AppendUtf8(out, *value);
                }
                pos = semicolon + 1;
                continue;
            }
        }
        // An unrecognised reference keeps its "&", and scanning resumes just after it, so the rest
        // is copied as text.
        out += '&';
        pos = amp + 1;
    }
}

std::string CollapseBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool blank = false;
    for (const char c : text) {
        if (IsBlank(c)) {
            // A blank counts only after some output, so leading blanks vanish; trailing ones
            // vanish because a pending blank is written only before a following character.
            blank = !out.empty();
            continue;
        }
        if (blank) {
            out += ' ';
            blank = false;
        }
        out += c;
    }
    return out;
}

} // namespace core
