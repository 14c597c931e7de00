// Web pages: the charset, then the words outside tags, scripts and styles, entities decoded.

#include "core/search/markup_text.h"
#include "core/search/material_text.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace core {
namespace {

// Browsers look for the charset in the first kilobyte; a little more costs nothing.
constexpr std::size_t kCharsetWindow = 4096;

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

/// Where a word starts in text, letter case ignored (the word is lower case); npos if nowhere.
std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from = 0) {
    if (from > text.size()) {
        return std::string_view::npos;
    }
    const auto it =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), word.begin(),
                    word.end(), [](char a, char b) { return Lower(a) == b; });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
        } else if (!NextUtf8(bytes, pos)) {
            return false;
        }
    }
    return true;
}

/// The charset a page's meta tag or XML declaration names, lower case; empty if none.
std::string DeclaredCharset(std::string_view page) {
    const std::string_view head = page.substr(0, kCharsetWindow);
    for (std::string_view key : {std::string_view("charset="), std::string_view("encoding=")}) {
        const std::size_t at = FindNoCase(head, key);
        if (at == std::string_view::npos) {
            continue;
        }
        std::size_t pos = at + key.size();
        while (pos < head.size() && (head[pos] == '"' || head[pos] == '\'' || head[pos] == ' ')) {
            ++pos;
        }
        std::size_t end = pos;
        while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) ||
                                     head[end] == '-' || head[end] == '_')) {
            ++end;
        }
        if (end > pos) {
            return LowerAscii(head.substr(pos, end - pos));
        }
    }
    return {};
}

/// The element name after "<" or "</", lower case.
std::string TagName(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                 text[end] == ':' || text[end] == '-')) {
        ++end;
    }
    return LowerAscii(text.substr(pos, end - pos));
}

/// Elements inside a line of text: their tags part no words ("<b>Про</b>цессор" is one).
bool IsInline(std::string_view name) {
    static constexpr std::array<std::string_view, 16> kInline{
        "a",    "abbr", "b",     "big",  "code",   "em",  "font", "i",
        "mark", "s",    "small", "span", "strong", "sub", "sup",  "u"};
    return std::find(kInline.begin(), kInline.end(), name) != kInline.end();
}

/// The position after the ">" that ends a tag starting at pos; quoted attribute values may
/// hold ">".
std::size_t AfterTag(std::string_view text, std::size_t pos) {
    char quote = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (quote) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return pos + 1;
        }
    }
    return text.size();
}

/// The position after the closing tag of an element whose contents are not text.
std::size_t AfterClosing(std::string_view text, std::size_t pos, std::string_view name) {
    const std::string closing = "</" + std::string(name);
    const std::size_t at = FindNoCase(text, closing, pos);
    return at == std::string_view::npos ? text.size() : AfterTag(text, at);
}

} // namespace

std::string CharsetToUtf8(std::string_view bytes, std::string_view charset) {
    const std::string name = LowerAscii(charset);
    if (name == "utf-8" || name == "utf8") {
        return std::string(bytes);
    }
    if (name == "windows-1251" || name == "cp1251" || name == "x-cp1251") {
        return Cp1251ToUtf8(bytes);
    }
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1251ToUtf8(bytes);
}

MaterialText HtmlText(std::string_view bytes, std::string_view charsetHint) {
    std::string charset(charsetHint);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        charset = "utf-8";
    }
    if (charset.empty()) {
        charset = DeclaredCharset(bytes);
    }
    const std::string page = CharsetToUtf8(bytes, charset);
    const std::string_view text = page;

    MaterialText out;
    std::string body;
    body.reserve(text.size() / 2);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lt = text.find('<', pos);
        const std::size_t chunkEnd = lt == std::string_view::npos ? text.size() : lt;
        AppendMarkupText(body, text.substr(pos, chunkEnd - pos));
        if (lt == std::string_view::npos) {
            break;
        }
        if (text.substr(lt, 4) == "<!--") {
            const std::size_t end = text.find("-->", lt + 4);
            pos = end == std::string_view::npos ? text.size() : end + 3;
            continue;
        }
        const bool closing = lt + 1 < text.size() && text[lt + 1] == '/';
        const std::string name = TagName(text, lt + (closing ? 2 : 1));
        pos = AfterTag(text, lt);
        if (IsInline(name)) {
            continue;
        }
        if (closing) {
            body += ' ';
        } else if (name == "script" || name == "style") {
            pos = AfterClosing(text, pos, name);
        } else if (name == "title") {
            const std::size_t end = FindNoCase(text, "</title", pos);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            out.title.clear();
            AppendMarkupText(out.title, text.substr(pos, stop - pos));
            out.title = CollapseBlanks(out.title);
            pos = end == std::string_view::npos ? text.size() : AfterTag(text, end);
        } else if (!name.empty() || (lt + 1 < text.size() && text[lt + 1] == '!')) {
            body += ' ';
        } else {
            // A lone "<" that starts no tag is text.
            body += '<';
            pos = lt + 1;
        }
    }
    out.body = CollapseBlanks(body);
    return out;
}

} // namespace core
