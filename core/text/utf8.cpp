/*
 * Converts between code points and UTF-8 bytes. AppendUtf8 encodes one code point, NextUtf8
 * decodes one at a cursor, and LastUtf8 finds the start of the final character and reuses NextUtf8
 * to check it. A failed decode always moves the cursor exactly one byte on, so a caller's loop
 * keeps going past bad input.
 */
#include "core/text/utf8.h"

namespace core {

// The length follows the thresholds: for example, Я (U+042F) gives 0xC0|0x10 = D0 and 0x80|0x2F =
// AF, so D0 AF.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// pos must be below text.size(); the lead byte is read without a check.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return std::nullopt;
    }
    // Every continuation byte must lie inside the text, so the last one, at pos + extra, must be
    // below size.
    if (pos + extra >= text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms are refused: C0 80 decodes to 0, below the two-byte minimum 0x80.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += extra + 1;
    return cp;
}

std::optional<char32_t> LastUtf8(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // At most three continuation bytes are stepped back over. Decoding must then end exactly at
    // the text's end: for "a" followed by a stray 0x80, it stops at 'a' with pos 1, not 2, so
    // nothing is returned.
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    std::size_t pos = start;
    const auto cp = NextUtf8(text, pos);
    if (!cp || pos != text.size()) {
        return std::nullopt;
    }
    return cp;
}

} // namespace core
