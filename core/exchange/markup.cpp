/*
 * Makes texts from exchange files plain for a one-line question and escapes texts for XML output.
 * MarkupToPlain walks the HTML once: it drops tags, leaving a blank only for block tags as judged
 * by PartsWords. It decodes entities through DecodeEntity and leaves every other byte as it is. It
 * then folds the result with PlainLine, which is FoldOntoLine without GIFT escapes.
 * AppendEscapedXml does the opposite job for the writers.
 */
#include "core/exchange/markup.h"

#include "core/exchange/byte_scan.h"
#include "core/exchange/plain_fold.h"
#include "core/text/utf8.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace core {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The named entities a question typed in an editor of a learning system carries; the rest
// of HTML's list is left as written.
constexpr std::array<std::pair<std::string_view, char32_t>, 14> kEntities = {{
    {"amp", U'&'},
    {"lt", U'<'},
    {"gt", U'>'},
    {"quot", U'"'},
    {"apos", U'\''},
    {"nbsp", U' '},
    {"laquo", U'«'},
    {"raquo", U'»'},
    {"mdash", U'—'},
    {"ndash", U'–'},
    {"hellip", U'…'},
    {"copy", U'©'},
    {"deg", U'°'},
    {"times", U'×'},
}};

// Decodes the entity at text[pos] == '&'; returns the length taken, 0 when it is none.
std::size_t DecodeEntity(std::string_view text, std::size_t pos, std::string& out) {
    // The ';' must lie within 10 bytes of the '&', so an '&' far from any ';' stays as written.
    const std::size_t semicolon = text.find(';', pos);
    if (semicolon == std::string_view::npos || semicolon - pos > 10) {
        return 0;
    }
    const std::string_view name = text.substr(pos + 1, semicolon - pos - 1);
    // Numeric form: for "&#x41;", hex is true and digits is "41". strtoul must use up every digit,
    // and 0 or anything above 0x10FFFF is refused.
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits(name.substr(hex ? 2 : 1));
        if (digits.empty()) {
            return 0;
        }
        char* end = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        if (*end != '\0' || code == 0 || code > 0x10FFFF) {
            return 0;
        }
        AppendUtf8(out, static_cast<char32_t>(code));
        // The length counts both '&' and ';'. For "&amp;" at pos 0, the semicolon is at 4, so 5
        // bytes are taken.
        return semicolon - pos + 1;
    }
    for (const auto& [entity, code] : kEntities) {
        if (entity == name) {
            AppendUtf8(out, code);
            return semicolon - pos + 1;
        }
    }
    return 0;
}

// A tag that starts a line or a cell ("a<br>b", "</p><p>") stands for a blank; an inline one
// ("H<sub>2</sub>O") for nothing.
bool PartsWords(std::string_view tag) {
    // A closing tag counts like its opening one, so both "</p>" and "<p>" part words.
    if (!tag.empty() && tag[0] == '/') {
        tag.remove_prefix(1);
    }
    std::string name;
    for (char c : tag) {
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9')) {
            break;
        }
        // Only letters and digits get here, and OR-ing 0x20 lowercases letters while leaving
        // digits as they are. Reading stops at the first other byte, so "br/" and "p class=x" give
        // "br" and "p".
        name.push_back(static_cast<char>(c | 0x20));
    }
    static constexpr std::array<std::string_view, 16> kBlockTags = {
        "br", "p",     "div", "li", "ul", "ol", "tr", "td",
        "th", "table", "h1",  "h2", "h3", "h4", "hr", "blockquote"};
    for (std::string_view block : kBlockTags) {
        if (name == block) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string PlainLine(std::string_view text) {
    std::string out;
    AssignPlainLine(out, text);
    return out;
}

void AssignPlainLine(std::string& out, std::string_view text) {
    FoldOntoLine<false>(out, text);
}

std::string MarkupToPlain(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    std::size_t pos = 0;
    while (pos < html.size()) {
        const char c = html[pos];
        // Only a '<' followed by a letter, '/' or '!' opens a tag, so "a < b" keeps its '<'.
        if (c == '<' && pos + 1 < html.size() &&
            (IsAsciiLetter(html[pos + 1]) || html[pos + 1] == '/' || html[pos + 1] == '!')) {
            const std::size_t close = html.find('>', pos);
            if (close != std::string_view::npos) {
                if (PartsWords(html.substr(pos + 1, close - pos - 1))) {
                    // Doubled blanks from neighbouring block tags are folded later by PlainLine.
                    out.push_back(' ');
                }
                pos = close + 1;
                continue;
            }
        }
        if (c == '&') {
            if (const std::size_t taken = DecodeEntity(html, pos, out)) {
                pos += taken;
                continue;
            }
        }
        out.push_back(c);
        ++pos;
    }
    return PlainLine(out);
}

void AppendEscapedXml(std::string& out, std::string_view text) {
    // Runs without a character to escape (most of a text) are appended whole.
    std::size_t from = 0;
    // The loop ends when FindAnyOf gives no position inside text.
    for (std::size_t i = FindAnyOf<'&', '<', '>', '"'>(text, 0); i < text.size();
         i = FindAnyOf<'&', '<', '>', '"'>(text, i + 1)) {
        out.append(text.data() + from, i - from);
        switch (text[i]) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // Only the four searched characters reach the switch, so this case is '"'.
        default:
            out += "&quot;";
            break;
        }
        from = i + 1;
    }
    out.append(text.data() + from, text.size() - from);
}

} // namespace core
