// Web archives: a MIME message whose HTML part is the page; its transfer encoding and
// charset come from the part's own headers.

#include "core/search/material_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace core {
namespace {

// Headers are copied into strings, but the body is a view into the message, so a part must not
// outlive the bytes it was parsed from.
struct MimePart {
    std::string contentType; ///< the Content-Type header's value, as written
    std::string encoding;    ///< Content-Transfer-Encoding, lower case
    std::string_view body;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

/// The next line of text from pos (without its CR LF or LF); pos moves past it.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // At the end of the text pos becomes its size, so the callers' loops stop; a last line without
    // an LF is still returned.
    pos = lf == std::string_view::npos ? text.size() : lf + 1;
    return line;
}

/// Headers up to the first empty line (folded lines joined), then the body.
MimePart ParsePart(std::string_view text) {
    MimePart part;
    std::size_t pos = 0;
    // Points at the header value that a folded line extends; only the two headers kept here are
    // tracked, and any other header resets it.
    std::string* last = nullptr;
    while (pos < text.size()) {
        const std::string_view line = NextLine(text, pos);
        if (line.empty()) {
            break;
        }
        // "Content-Type: multipart/related;" followed by " boundary=x" becomes "multipart/related;
        // boundary=x".
        if ((line.front() == ' ' || line.front() == '\t') && last) {
            *last += ' ';
            *last += Trim(line);
            continue;
        }
        last = nullptr;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string name = Lower(Trim(line.substr(0, colon)));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (name == "content-type") {
            part.contentType = value;
            last = &part.contentType;
        } else if (name == "content-transfer-encoding") {
            part.encoding = value;
            last = &part.encoding;
        }
    }
    part.encoding = Lower(Trim(part.encoding));
    // If no empty line ends the headers, pos reaches the end and the body is empty.
    part.body = text.substr(std::min(pos, text.size()));
    return part;
}

/// A parameter of a header value (boundary="...", charset=...), quotes removed.
std::string Parameter(std::string_view value, std::string_view name) {
    // The name is sought in a lower-cased copy of the same length, but the value is cut from the
    // original, so a boundary keeps its case; the name must be passed in lower case.
    const std::string lower = Lower(value);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        const std::size_t eq = at + name.size();
        // The name must start the text or follow ";", a blank or a tab, and "=" must follow at
        // once, so "xcharset=" does not match and neither does "charset = x".
        const bool startsWord =
            at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ' || lower[at - 1] == '\t';
        if (!startsWord || eq >= lower.size() || lower[eq] != '=') {
            at = eq;
            continue;
        }
        std::size_t pos = eq + 1;
        // A quoted value ends at the next quote, or at the end if there is none; an unquoted one
        // ends at ";" or a blank.
        if (pos < value.size() && value[pos] == '"') {
            const std::size_t close = value.find('"', pos + 1);
            return std::string(value.substr(pos + 1, close == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : close - pos - 1));
        }
        std::size_t end = pos;
        while (end < value.size() && value[end] != ';' &&
               !std::isspace(static_cast<unsigned char>(value[end]))) {
            ++end;
        }
        return std::string(value.substr(pos, end - pos));
    }
    return {};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string DecodeQuotedPrintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c != '=') {
            out += c;
            continue;
        }
        // "=" before CR LF or LF is a soft break and is removed together with the line end; "=3D"
        // gives "="; an "=" without two hex digits after it is kept.
        if (text.substr(pos + 1, 2) == "\r\n") { // a soft line break
            pos += 2;
        } else if (pos + 1 < text.size() && text[pos + 1] == '\n') {
            pos += 1;
        } else if (pos + 2 < text.size() && HexValue(text[pos + 1]) >= 0 &&
                   HexValue(text[pos + 2]) >= 0) {
            // "=C3" gives 12 * 16 + 3 = 195.
            out += static_cast<char>(HexValue(text[pos + 1]) * 16 + HexValue(text[pos + 2]));
            pos += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string DecodeBase64(std::string_view text) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        // The first "=" ends the data, whatever follows it.
        if (c == '=') {
            break;
        }
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) {
            continue; // line ends and blanks between the lines
        }
        // Each four characters of six bits make 24 bits, written as three bytes: "TWFu" gives
        // "Man".
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out += static_cast<char>((bits >> 16) & 0xFF);
            out += static_cast<char>((bits >> 8) & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // Three leftover characters hold 18 bits, whose top 16 are two bytes; two hold 12 bits, whose
    // top 8 are one byte; a single one gives nothing.
    if (count == 3) {
        out += static_cast<char>((bits >> 10) & 0xFF);
        out += static_cast<char>((bits >> 2) & 0xFF);
    } else if (count == 2) {
        out += static_cast<char>((bits >> 4) & 0xFF);
    }
    return out;
}

std::string DecodedBody(const MimePart& part) {
    if (part.encoding == "base64") {
        return DecodeBase64(part.body);
    }
    if (part.encoding == "quoted-printable") {
        return DecodeQuotedPrintable(part.body);
    }
    // Any other encoding, or none, is taken as written.
    return std::string(part.body);
}

/// The first HTML part of a message, looking into nested multiparts.
std::optional<MimePart> HtmlPart(std::string_view message, int depth = 0) {
    MimePart part = ParsePart(message);
    const std::string type = Lower(part.contentType);
    // A part without Content-Type is taken as HTML; any other type that is not multipart gives
    // nothing.
    if (type.rfind("multipart/", 0) != 0) {
        if (type.empty() || type.rfind("text/html", 0) == 0) {
            return part;
        }
        return std::nullopt;
    }
    const std::string boundary = Parameter(part.contentType, "boundary");
    // Multiparts are entered down to depth 4, five levels in all.
    if (boundary.empty() || depth > 4) {
        return std::nullopt;
    }
    const std::string delimiter = "--" + boundary;
    std::size_t pos = 0;
    std::size_t partStart = std::string_view::npos;
    const std::string_view body = part.body;
    while (pos < body.size()) {
        const std::size_t lineStart = pos;
        const std::string_view line = NextLine(body, pos);
        // Only lines starting with "--boundary" split the body; text before the first one is never
        // a part.
        if (line.rfind(delimiter, 0) != 0) {
            continue;
        }
        if (partStart != std::string_view::npos) {
            // A part runs from after its delimiter line to the start of the next one and is
            // searched before later parts, so the first HTML part found wins.
            const auto inner = HtmlPart(body.substr(partStart, lineStart - partStart), depth + 1);
            if (inner) {
                return inner;
            }
        }
        // A closing "--boundary--" ends the search; without one, the text after the last delimiter
        // is not looked at.
        if (line.substr(delimiter.size(), 2) == "--") {
            break;
        }
        partStart = pos;
    }
    return std::nullopt;
}

} // namespace

MaterialText MhtText(std::string_view bytes) {
    const auto part = HtmlPart(bytes);
    if (!part) {
        throw TextExtractionError("в веб-архиве нет HTML-страницы");
    }
    // The charset named in the HTML part's own Content-Type, empty if none, goes to HtmlText as
    // its hint.
    return HtmlText(DecodedBody(*part), Parameter(part->contentType, "charset"));
}

} // namespace core
