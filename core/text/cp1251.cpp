#include "core/text/cp1251.h"

#include "core/errors/run_error.h"
#include "core/text/cp1251_sixteen.h"
#include "core/text/utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace core {
namespace {

// Code points of the bytes 0x80..0xFF; the lower half is ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

// The UTF-8 form of every byte (at most three bytes: the code page lies in the BMP).
struct Utf8Form {
    std::array<char, 3> Bytes{};
    unsigned char Length = 0;
};

constexpr std::array<Utf8Form, 256> MakeUtf8Forms() {
    std::array<Utf8Form, 256> forms{};
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t cp = b < 0x80 ? char32_t(b) : kHighHalf[b - 0x80];
        Utf8Form& form = forms[b];
        if (cp < 0x80) {
            form.Bytes[0] = static_cast<char>(cp);
            form.Length = 1;
        } else if (cp < 0x800) {
            form.Bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            form.Bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
            form.Length = 2;
        } else {
            form.Bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
            form.Bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            form.Bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
            form.Length = 3;
        }
    }
    return forms;
}

constexpr std::array<Utf8Form, 256> kUtf8Forms = MakeUtf8Forms();

// Eight bytes without a high bit set: plain ASCII, copied as they are.
inline bool AsciiBlock(const char* p) {
    std::uint64_t block;
    std::memcpy(&block, p, 8);
    return (block & 0x8080808080808080ull) == 0;
}

// The common characters straight away, without a full decoding step: ASCII and the
// Cyrillic А..я (two bytes, D0 90 .. D1 8F). Returns false for anything else.
inline bool TakeCommon(std::string_view text, std::size_t& pos, unsigned char& byte) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        byte = lead;
        ++pos;
        return true;
    }
    if ((lead == 0xD0 || lead == 0xD1) && pos + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[pos + 1]);
        const char32_t cp = (char32_t(lead & 0x1F) << 6) | (next & 0x3F);
        if ((next & 0xC0) == 0x80 && cp >= 0x0410 && cp <= 0x044F) {
            byte = static_cast<unsigned char>(0xC0 + (cp - 0x0410));
            pos += 2;
            return true;
        }
    }
    return false;
}

std::string Quoted(std::string_view character) {
    return "«" + std::string(character) + "»";
}

} // namespace

std::optional<unsigned char> Cp1251ByteOf(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<unsigned char>(codePoint);
    }
    // Cyrillic А..я is one run; look it up directly, the rest by search.
    if (codePoint >= 0x0410 && codePoint <= 0x044F) {
        return static_cast<unsigned char>(0xC0 + (codePoint - 0x0410));
    }
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

void AppendCp1251AsUtf8(std::string& out, std::string_view bytes) {
    // Written straight into room for the longest form, then cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 3);
    char* w = out.data() + start;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n && AsciiBlock(bytes.data() + i)) {
            std::memcpy(w, bytes.data() + i, 8);
            w += 8;
            i += 8;
            continue;
        }
        const Utf8Form& form = kUtf8Forms[static_cast<unsigned char>(bytes[i++])];
        std::memcpy(w, form.Bytes.data(), 3);
        w += form.Length;
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp1251AsUtf8(out, bytes);
    return out;
}

void AppendUtf8AsCp1251(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    // A character never takes more bytes than in UTF-8; the rest is room for a block's
    // last store.
    out.resize(start + text.size() + 24);
    char* w = out.data() + start;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    static const bool sixteenAtATime = Cp1251SixteenAvailable();
    // The common characters (ASCII, Cyrillic А..я) are taken in this loop on its own index,
    // which thus stays in a register; only the rare ones go through NextUtf8. A block with
    // another character is gone through one character at a time.
    std::size_t pos = 0;
    std::size_t oneByOneUntil = sixteenAtATime ? 0 : n;
    while (pos < n) {
        if (pos >= oneByOneUntil && pos + 16 <= n) {
            if (const SixteenTaken block = Utf8ToCp1251Sixteen(text.data() + pos, w); block.Read) {
                pos += block.Read;
                w += block.Written;
                continue;
            }
            oneByOneUntil = pos + 16;
        }
        const unsigned char lead = p[pos];
        if (lead < 0x80) {
            if (pos + 8 <= n && AsciiBlock(text.data() + pos)) {
                std::memcpy(w, text.data() + pos, 8);
                w += 8;
                pos += 8;
            } else {
                *w++ = static_cast<char>(lead);
                ++pos;
            }
            continue;
        }
        // А..п are D0 90..D0 BF and р..я are D1 80..D1 8F; in the code page they are C0..FF.
        if (pos + 1 < n) {
            const unsigned char next = p[pos + 1];
            if (lead == 0xD0 && next >= 0x90 && next <= 0xBF) {
                *w++ = static_cast<char>(next + 0x30);
                pos += 2;
                continue;
            }
            if (lead == 0xD1 && next >= 0x80 && next <= 0x8F) {
                *w++ = static_cast<char>(next + 0x70);
                pos += 2;
                continue;
            }
        }
        std::size_t end = pos;
        const auto cp = NextUtf8(text, end);
        const auto b = cp ? Cp1251ByteOf(*cp) : std::nullopt;
        if (!b) {
            out.resize(start);
            if (!cp) {
                throw TextError("Текст содержит байты, которые не являются символами UTF-8.");
            }
            throw TextError("Символ " + Quoted(text.substr(pos, end - pos)) +
                            " нельзя сохранить в кодировке Windows-1251. Уберите его из текста.");
        }
        *w++ = static_cast<char>(*b);
        pos = end;
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
}

std::string Utf8ToCp1251(std::string_view text) {
    std::string out;
    AppendUtf8AsCp1251(out, text);
    return out;
}

std::optional<std::string> FirstNonCp1251Character(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (pos + 8 <= text.size() && AsciiBlock(text.data() + pos)) {
            pos += 8;
            continue;
        }
        unsigned char common = 0;
        if (TakeCommon(text, pos, common)) {
            continue;
        }
        const std::size_t start = pos;
        const auto cp = NextUtf8(text, pos);
        if (!cp || !Cp1251ByteOf(*cp)) {
            return std::string(text.substr(start, pos - start));
        }
    }
    return std::nullopt;
}

void CheckStorableLine(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            throw TextError("Текст содержит управляющие символы (перевод строки, табуляцию и "
                            "т. п.). Уберите их из текста.");
        }
    }
    Utf8ToCp1251(text);
}

} // namespace core
