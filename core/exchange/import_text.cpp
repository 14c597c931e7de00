#include "core/exchange/import_text.h"

#include "core/errors/run_error.h"
#include "core/exchange/aiken.h"
#include "core/exchange/byte_scan.h"
#include "core/io/file_io.h"
#include "core/text/cp1251.h"

#include <cstdint>
#include <cstring>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "ANSWER:" or "ОТВЕТ:" (any letter case of the Latin word, both cases of the Russian one),
// blanks allowed before the colon.
bool IsAnswerLine(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
        ++start;
    }
    if (start == line.size()) {
        return false;
    }
    line.remove_prefix(start);
    const std::size_t wordEnd = AikenAnswerWordLength(line);
    if (wordEnd == 0) {
        return false;
    }
    const std::size_t colon = line.find_first_not_of(" \t", wordEnd);
    return colon != std::string_view::npos && line[colon] == ':';
}

bool IsBinaryByte(unsigned char b) {
    return b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != '\f';
}

// A control byte other than tab, CR, LF and form feed. Sixteen bytes are looked at together
// where the processor has SSE2 (every x86-64 has), else eight: a block with no byte below
// 0x20 other than a line end needs no closer look.
bool HasBinaryByte(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i highestControl = _mm_set1_epi8(0x1F);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i formFeed = _mm_set1_epi8('\f');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, highestControl), v);
        const __m128i allowed = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lineFeed)),
            _mm_or_si128(_mm_cmpeq_epi8(v, formFeed), _mm_cmpeq_epi8(v, carriageReturn)));
        if (_mm_movemask_epi8(_mm_andnot_si128(allowed, control)) != 0) {
            return true;
        }
    }
#else
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t block;
        std::memcpy(&block, p + i, 8);
        // A byte below 0x20 borrows into its high bit; bytes of 0x80 and more are masked.
        if (((block - kOnes * 0x20) & ~block & kHighs) == 0) {
            continue;
        }
        for (std::size_t k = i; k < i + 8; ++k) {
            if (IsBinaryByte(p[k])) {
                return true;
            }
        }
    }
#endif
    for (; i < n; ++i) {
        if (IsBinaryByte(p[i])) {
            return true;
        }
    }
    return false;
}

// How many bytes at the start of p[0, n) (a character's start) are sure to be UTF-8 of
// ASCII and two-byte characters (all of Cyrillic), in whole blocks: sixteen bytes at a time
// where SSE2 is there, else eight bytes of ASCII. 0 when the first block holds anything
// else; the caller then looks at one character.
std::size_t AsciiAndTwoByteRun(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i leadBase = _mm_set1_epi8(static_cast<char>(0xC2));
    const __m128i leadSpan = _mm_set1_epi8(0xDF - 0xC2);
    const __m128i topBits = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i continuation = _mm_set1_epi8(static_cast<char>(0x80));
    while (i + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
        if (high == 0) {
            i += 16;
            continue;
        }
        // Leads C2..DF, continuations 80..BF; every byte with its high bit set must be one
        // of them, and each continuation must follow a lead and each lead be followed.
        const __m128i offset = _mm_sub_epi8(v, leadBase);
        const auto leads = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offset, leadSpan), offset)));
        const auto follows = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, topBits), continuation)));
        if ((leads | follows) != high || follows != ((leads << 1) & 0xFFFFu)) {
            break;
        }
        // A lead in the last byte has its continuation in the next block.
        i += (leads & 0x8000u) ? 15 : 16;
    }
    return i;
#else
    for (; i + 8 <= n; i += 8) {
        std::uint64_t block;
        std::memcpy(&block, p + i, 8);
        if ((block & 0x8080808080808080ull) != 0) {
            break;
        }
    }
    return i;
#endif
}

} // namespace

void ThrowAtLine(int line, const std::string& what) {
    throw FormatError("Строка " + std::to_string(line) + ": " + what);
}

const char* FormatName(ExchangeFormat format) {
    switch (format) {
    case ExchangeFormat::Gift:
        return "GIFT";
    case ExchangeFormat::Aiken:
        return "Aiken";
    case ExchangeFormat::MoodleXml:
        return "Moodle XML";
    }
    return "";
}

std::optional<ExchangeFormat> FormatForEnding(std::string_view ending) {
    if (ending == "gift") {
        return ExchangeFormat::Gift;
    }
    if (ending == "txt") {
        return ExchangeFormat::Aiken;
    }
    if (ending == "xml") {
        return ExchangeFormat::MoodleXml;
    }
    return std::nullopt;
}

std::string ReadImportText(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxImportBytes) {
        throw FormatError("Файл слишком велик (" + std::to_string(size >> 20) +
                          " МБ): импортируются файлы не больше " +
                          std::to_string(kMaxImportBytes >> 20) + " МБ.");
    }
    return DecodeImportBytes(ReadFileBytes(file));
}

namespace {

constexpr std::size_t kNotUtf8 = std::string_view::npos;

// Checks the characters of bytes that start at from up to limit (one may run on past it);
// returns where the next one starts, or kNotUtf8 at a byte that is not UTF-8.
std::size_t Utf8CheckedTo(std::string_view bytes, std::size_t from, std::size_t limit) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = from;
    while (i < limit) {
        if (const std::size_t taken = AsciiAndTwoByteRun(p + i, n - i)) {
            i += taken;
            continue;
        }
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Two-byte characters (all of Cyrillic) need no more than their second byte's look.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            code = b & 0x07;
        } else {
            return kNotUtf8;
        }
        if (i + length > n) {
            return kNotUtf8;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                return kNotUtf8;
            }
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode are not UTF-8.
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
            return kNotUtf8;
        }
        i += length;
    }
    return i;
}

struct TextScan {
    bool Binary = false;
    bool Utf8 = true;
};

// Both checks of the bytes of a file in one pass over memory: a piece the first-level cache
// holds is checked for binary bytes, then its characters for UTF-8, while it is there.
TextScan ScanText(std::string_view bytes) {
    constexpr std::size_t kPiece = std::size_t{16} << 10;
    TextScan scan;
    std::size_t checked = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::string_view piece = bytes.substr(at, kPiece);
        if (HasBinaryByte(piece)) {
            scan.Binary = true;
            return scan;
        }
        if (scan.Utf8) {
            checked = Utf8CheckedTo(bytes, checked, at + piece.size());
            scan.Utf8 = checked != kNotUtf8;
        }
    }
    return scan;
}

} // namespace

bool IsUtf8(std::string_view bytes) {
    return Utf8CheckedTo(bytes, 0, bytes.size()) != kNotUtf8;
}

std::string DecodeImportBytes(std::string bytes) {
    if (bytes.empty()) {
        throw FormatError("Файл пуст: в нём нет ни одного вопроса.");
    }
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
        throw FormatError("Файл записан в кодировке UTF-16. Сохраните его в UTF-8 или "
                          "Windows-1251 и повторите импорт.");
    }
    // The mark holds no binary byte: the bytes after it are checked for both.
    const bool marked = StartsWith(bytes, kUtf8Bom);
    const TextScan scan = ScanText(std::string_view(bytes).substr(marked ? kUtf8Bom.size() : 0));
    if (scan.Binary) {
        throw FormatError("Файл не текстовый: в нём есть двоичные данные. Выберите файл "
                          "GIFT, Aiken или Moodle XML.");
    }
    if (marked) {
        if (!scan.Utf8) {
            throw FormatError("Файл отмечен как UTF-8, но в нём есть байты, которые не "
                              "являются символами UTF-8.");
        }
        bytes.erase(0, kUtf8Bom.size());
        return bytes;
    }
    if (scan.Utf8) {
        return bytes;
    }
    return Cp1251ToUtf8(bytes);
}

ExchangeFormat DetectFormat(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos) {
        throw FormatError("В файле нет ничего, кроме пробелов и пустых строк.");
    }
    if (text[first] == '<') {
        return ExchangeFormat::MoodleXml;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = FindAnyOf<'\n'>(text, pos);
        const std::string_view line = text.substr(pos, end - pos);
        if (IsAnswerLine(line)) {
            return ExchangeFormat::Aiken;
        }
        pos = end + 1;
    }
    // A brace anywhere is one on some line.
    if (text.find('{') != std::string_view::npos) {
        return ExchangeFormat::Gift;
    }
    throw FormatError("Формат файла не распознан: в нём нет ни вопросов GIFT (варианты ответа "
                      "в фигурных скобках), ни строк «ANSWER:» формата Aiken, ни XML.");
}

} // namespace core
