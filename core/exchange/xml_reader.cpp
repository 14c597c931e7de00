/*
 * Implements the pull reader. ReadToken is the one tokenizer: it turns the text at pos_ into
 * Start, End, Text or None, and NextStartElement, SkipElement, ElementText and Finish are loops
 * over it. open_ holds views of the open element names; ReadStartTag pushes them, and ReadEndTag
 * pops them, or the next ReadToken does so through pendingEnd_ for a self-closed tag. Every
 * refusal goes through Fail, which turns a byte offset into a line number. Names, attribute values
 * and most element texts stay views into the text; only texts with entities or several pieces are
 * built in scratch_.
 */
#include "core/exchange/xml_reader.h"

#include "core/exchange/byte_scan.h"
#include "core/exchange/import_text.h"
#include "core/text/utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {
namespace {

// The "not found" value of every find below; the loops stop on it.
constexpr std::size_t kNone = std::string_view::npos;

// Line ends in a stretch of text (a question's line is asked for once per question, so the
// whole bank is counted once): sixteen bytes at a time where SSE2 is there, the matches
// added up in byte counters that are summed before they can overflow.
int CountLineEnds(const char* p, std::size_t n) {
    int count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (i + 16 <= n) {
        __m128i counters = _mm_setzero_si128();
        // At most 255 rounds before summing, because each byte counter gains at most one per round
        // and a byte holds at most 255; that is 4080 bytes per outer pass.
        for (int round = 0; round < 255 && i + 16 <= n; ++round, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            // The compare gives 0xFF (-1) in each matching byte, so subtracting it adds one to
            // that byte's counter.
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(v, lineFeed)); // a match is -1
        }
        // _mm_sad_epu8 against zero adds the eight counters of each half into a 16-bit sum, one in
        // lane 0 and one in lane 4; both are added to the count.
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    // The tail shorter than sixteen bytes, or the whole stretch without SSE2.
    for (; i < n; ++i) {
        count += p[i] == '\n';
    }
    return count;
}

// What each byte may be in a name or between attributes, looked up once per byte.
enum CharClass : unsigned char { kNameStart = 1, kNameChar = 2, kBlank = 4 };

// Bytes from 0x80 count as name characters, so UTF-8 names pass without decoding.
constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool start =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        const bool name = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        classes[static_cast<std::size_t>(c)] = static_cast<unsigned char>(
            (start ? kNameStart : 0) | (name ? kNameChar : 0) | (blank ? kBlank : 0));
    }
    return classes;
}

// Built at compile time, so Is is one table load and a mask.
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

bool Is(char c, CharClass what) {
    return (kClasses[static_cast<unsigned char>(c)] & what) != 0;
}

bool IsBlank(char c) {
    return Is(c, kBlank);
}

// Wraps a name or a snippet in guillemets for the error messages.
std::string Quoted(std::string_view s) {
    return "«" + std::string(s) + "»";
}

// The code point of a character reference's digits ("#38", "#x26"), or 0 when it is none
// or names a character XML does not allow.
char32_t CharacterReference(std::string_view name) {
    // name still starts with '#'. Only a lowercase 'x' marks hex: "#x26" reads digits "26" in base
    // 16, giving 38.
    const bool hex = name.size() > 1 && name[1] == 'x';
    std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits at most keep code inside 32 bits in either base (0xFFFFFFFF or 99999999), so
    // the loop cannot overflow.
    if (digits.empty() || digits.size() > 8) {
        return 0;
    }
    char32_t code = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return 0;
        }
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                         (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
                         (code >= 0x10000 && code <= 0x10FFFF);
    return allowed ? code : 0;
}

// The character a predefined entity stands for, or 0.
char PredefinedEntity(std::string_view name) {
    if (name == "amp") {
        return '&';
    }
    if (name == "lt") {
        return '<';
    }
    if (name == "gt") {
        return '>';
    }
    if (name == "quot") {
        return '"';
    }
    if (name == "apos") {
        return '\'';
    }
    return 0;
}

} // namespace

// Copies each run between references as it is and replaces each reference with its character. For
// example, "a&lt;b" gives "a<b". It relies on every '&' having a ';' after it, which CheckEntities
// ensures for text the reader has passed.
void AppendXmlDecoded(std::string& out, std::string_view raw) {
    std::size_t from = 0;
    for (std::size_t amp = raw.find('&'); amp != kNone; amp = raw.find('&', from)) {
        out.append(raw.data() + from, amp - from);
        const std::size_t semicolon = raw.find(';', amp);
        const std::string_view name = raw.substr(amp + 1, semicolon - amp - 1);
        if (!name.empty() && name[0] == '#') {
            AppendUtf8(out, CharacterReference(name));
        } else {
            out.push_back(PredefinedEntity(name));
        }
        from = semicolon + 1;
    }
    out.append(raw.data() + from, raw.size() - from);
}

XmlReader::XmlReader(std::string_view text) : text_(text) {}

// Counts line ends from the start of the text. This runs only once, on the way to the throw. The
// offset is clamped because callers pass the text's size for a document cut short.
void XmlReader::Fail(std::size_t offset, const std::string& what) const {
    const int line = 1 + CountLineEnds(text_.data(), std::min(offset, text_.size()));
    ThrowAtLine(line, "файл XML составлен неправильно (" + what + ").");
}

// Counts only the stretch since the last call and adds it to the stored line, so asking once per
// question scans the text once in all. It assumes tagStart_ has not moved back since the previous
// call.
int XmlReader::Line() {
    lineAtCounted_ += CountLineEnds(text_.data() + countedTo_, tagStart_ - countedTo_);
    countedTo_ = tagStart_;
    return lineAtCounted_;
}

[[gnu::always_inline]] inline std::size_t XmlReader::NameEnd(std::size_t from) const {
    // A name must begin with a name-start byte. A name that is empty or starts with a digit is
    // refused here.
    if (from >= text_.size() || !Is(text_[from], kNameStart)) {
        Fail(from, "ожидалось имя элемента или атрибута");
    }
    std::size_t end = from + 1;
    while (end < text_.size() && Is(text_[end], kNameChar)) {
        ++end;
    }
    return end;
}

[[gnu::always_inline]] inline std::size_t XmlReader::SkipBlanks(std::size_t from) const {
    while (from < text_.size() && IsBlank(text_[from])) {
        ++from;
    }
    return from;
}

void XmlReader::CheckEntities(std::string_view piece, std::size_t offset) const {
    // Each '&' needs a ';' and a known name between them. With no ';', name is the rest of the
    // piece. The snippet shown covers the '&', the name and the ';', cut at twelve bytes.
    for (std::size_t amp = piece.find('&'); amp != kNone; amp = piece.find('&', amp + 1)) {
        const std::size_t semicolon = piece.find(';', amp);
        const std::string_view name =
            piece.substr(amp + 1, semicolon == kNone ? kNone : semicolon - amp - 1);
        if (semicolon == kNone || name.empty() ||
            (name[0] == '#' ? CharacterReference(name) == 0 : PredefinedEntity(name) == 0)) {
            const std::string shown(piece.substr(amp, std::min<std::size_t>(name.size() + 2, 12)));
            Fail(offset + amp, "неизвестная или неполная ссылка " + Quoted(shown) +
                                   "; знак «&» записывается как «&amp;»");
        }
    }
}

XmlReader::Token XmlReader::ReadToken() {
    // A self-closed tag ("<a/>") has no end tag to read. Its End is given out on the call after
    // its Start and pops it then.
    if (pendingEnd_) {
        pendingEnd_ = false;
        open_.pop_back();
        return Token::End;
    }
    for (;;) {
        // The end of the text is None only when every element is closed and a root was seen.
        if (pos_ >= text_.size()) {
            if (!open_.empty()) {
                Fail(text_.size(), "файл оборван: не закрыт элемент " + Quoted(open_.back()));
            }
            if (!rootSeen_) {
                Fail(text_.size(), "в файле нет ни одного элемента");
            }
            return Token::None;
        }
        if (text_[pos_] != '<') {
            ReadCharacters();
            return Token::Text;
        }
        if (pos_ + 1 >= text_.size()) {
            Fail(pos_, "файл оборван на знаке «<»");
        }
        const char next = text_[pos_ + 1];
        if (next == '/') {
            ReadEndTag();
            return Token::End;
        }
        // CDATA is a Text piece marked raw: ElementText must not decode its '&'.
        if (next == '!' && text_.compare(pos_, 9, "<![CDATA[") == 0) {
            if (open_.empty()) {
                Fail(pos_, "раздел CDATA вне корневого элемента");
            }
            const std::size_t end = text_.find("]]>", pos_ + 9);
            if (end == kNone) {
                Fail(pos_, "не закрыт раздел CDATA");
            }
            piece_ = text_.substr(pos_ + 9, end - pos_ - 9);
            pieceRaw_ = true;
            pos_ = end + 3;
            return Token::Text;
        }
        // Comments, processing instructions and a DOCTYPE give no token, so the loop reads on to
        // the next one.
        if (next == '!' || next == '?') {
            SkipMarkup();
            continue;
        }
        return ReadStartTag();
    }
}

void XmlReader::ReadCharacters() {
    // One scan to the next "<", checking each "&" on the way.
    std::size_t end = FindAnyOf<'<', '&'>(text_, pos_);
    // The scan stops at the next '<' or the text's end; each '&' met on the way only marks the
    // piece for checking and decoding.
    pieceHasEntity_ = false;
    while (end < text_.size() && text_[end] == '&') {
        pieceHasEntity_ = true;
        end = FindAnyOf<'<', '&'>(text_, end + 1);
    }
    piece_ = text_.substr(pos_, end - pos_);
    pieceRaw_ = false;
    if (pieceHasEntity_) {
        CheckEntities(piece_, pos_);
    }
    // Outside the root, only blanks may stand between markup.
    if (open_.empty()) {
        for (std::size_t i = 0; i < piece_.size(); ++i) {
            if (!IsBlank(piece_[i])) {
                Fail(pos_ + i, "текст вне корневого элемента");
            }
        }
    }
    pos_ = end;
}

XmlReader::Token XmlReader::ReadStartTag() {
    tagStart_ = pos_;
    // An empty open_ after the root has closed means this would be a second root.
    if (open_.empty() && rootSeen_) {
        Fail(pos_, "второй корневой элемент после конца первого");
    }
    const std::size_t nameEnd = NameEnd(pos_ + 1);
    // Kept in registers for the push below too: a 16-byte load of the member just stored
    // in two halves waits for both stores.
    const std::string_view name = text_.substr(pos_ + 1, nameEnd - pos_ - 1);
    name_ = name;
    std::size_t at = nameEnd;
    std::size_t attributesEnd = at;
    attributeCount_ = 0;
    extraNames_.clear();
    extraValues_.clear();
    for (;;) {
        // The position before the blanks is kept to check that at least one blank separates
        // attributes. This holds for the first attribute too: "<a b='1'c='2'>" fails at c.
        const std::size_t blank = at;
        at = SkipBlanks(at);
        if (at >= text_.size()) {
            Fail(tagStart_, "не закрыт тег " + Quoted(name_));
        }
        if (text_[at] == '>' ||
            (text_[at] == '/' && at + 1 < text_.size() && text_[at + 1] == '>')) {
            attributesEnd = at;
            break;
        }
        if (blank == at) {
            Fail(at, "между атрибутами тега " + Quoted(name_) + " нет пробела");
        }
        const std::size_t attributeEnd = NameEnd(at);
        const std::string_view attribute = text_.substr(at, attributeEnd - at);
        // HasAttribute searches only the attributes already noted for this tag, so a repeated name
        // is found before it is stored again.
        if (HasAttribute(attribute)) {
            Fail(at, "атрибут " + Quoted(attribute) + " повторён");
        }
        at = SkipBlanks(attributeEnd);
        if (at >= text_.size() || text_[at] != '=') {
            Fail(at, "у атрибута " + Quoted(attribute) + " нет значения");
        }
        at = SkipBlanks(at + 1);
        if (at >= text_.size() || (text_[at] != '"' && text_[at] != '\'')) {
            Fail(at, "значение атрибута " + Quoted(attribute) + " не в кавычках");
        }
        // Values are short: one look at each byte for the quote, a "<" or an "&".
        const char quote = text_[at];
        std::size_t close = at + 1;
        bool entity = false;
        // The value ends at the same kind of quote that opened it, so "a'b" inside double quotes
        // is one value.
        while (close < text_.size() && text_[close] != quote) {
            if (text_[close] == '<') {
                Fail(at, "знак «<» в значении атрибута " + Quoted(attribute));
            }
            entity = entity || text_[close] == '&';
            ++close;
        }
        if (close >= text_.size()) {
            Fail(at, "не закрыты кавычки значения атрибута " + Quoted(attribute));
        }
        const std::string_view value = text_.substr(at + 1, close - at - 1);
        if (entity) {
            CheckEntities(value, at + 1);
        }
        NoteAttribute(attribute, value);
        at = close + 1;
    }
    // attributesEnd stands on '>' or on the '/' of "/>". pos_ steps past one or two bytes
    // accordingly.
    pendingEnd_ = text_[attributesEnd] == '/';
    pos_ = attributesEnd + (pendingEnd_ ? 2 : 1);
    // ElementText compares pos_ with this to know whether nothing has been read since the start
    // tag.
    startTagEnd_ = pos_;
    open_.push_back(name);
    rootSeen_ = true;
    return Token::Start;
}

void XmlReader::ReadEndTag() {
    const std::size_t start = pos_;
    const std::size_t nameEnd = NameEnd(pos_ + 2);
    const std::string_view name = text_.substr(pos_ + 2, nameEnd - pos_ - 2);
    // Blanks are allowed between the name and '>' of an end tag ("</a >").
    const std::size_t close = SkipBlanks(nameEnd);
    if (close >= text_.size() || text_[close] != '>') {
        Fail(start, "не закрыт тег " + Quoted("/" + std::string(name)));
    }
    if (open_.empty()) {
        Fail(start, "закрывающий тег " + Quoted(name) + " без открывающего");
    }
    // The name must match the innermost open element exactly, so "<a><b></a>" fails here.
    if (open_.back() != name) {
        Fail(start, "закрывающий тег " + Quoted(name) + " не совпадает с открытым " +
                        Quoted(open_.back()));
    }
    open_.pop_back();
    pos_ = close + 1;
}

void XmlReader::SkipMarkup() {
    const std::size_t start = pos_;
    if (text_.compare(pos_, 4, "<!--") == 0) {
        // The first "--" after "<!--" must be the one of "-->". The size check makes sure
        // text_[end + 2] exists before it is read.
        const std::size_t end = text_.find("--", pos_ + 4);
        if (end == kNone || end + 2 >= text_.size()) {
            Fail(start, "не закрыт комментарий");
        }
        if (text_[end + 2] != '>') {
            Fail(end, "«--» внутри комментария");
        }
        pos_ = end + 3;
        return;
    }
    if (text_[pos_ + 1] == '?') {
        // A processing instruction must start with a name. Its end is the first "?>" after that
        // name.
        const std::size_t nameEnd = NameEnd(pos_ + 2);
        const std::size_t end = text_.find("?>", nameEnd);
        if (end == kNone) {
            Fail(start, "не закрыта инструкция «<?»");
        }
        pos_ = end + 2;
        return;
    }
    // A DOCTYPE is accepted only before the root. Anything else after "<!" that is not CDATA or a
    // comment is refused below.
    if (text_.compare(pos_, 9, "<!DOCTYPE") == 0 && !rootSeen_) {
        // Its internal part, in brackets, may hold a ">" of its own.
        int brackets = 0;
        for (std::size_t i = pos_ + 9; i < text_.size(); ++i) {
            const char c = text_[i];
            // Brackets are counted so that a '>' inside the internal subset does not end the
            // declaration.
            brackets += c == '[' ? 1 : c == ']' ? -1 : 0;
            if (c == '>' && brackets <= 0) {
                pos_ = i + 1;
                return;
            }
        }
        Fail(start, "не закрыто объявление DOCTYPE");
    }
    Fail(start, "непонятная разметка после «<!»");
}

bool XmlReader::NextStartElement() {
    for (;;) {
        // Text tokens are read and checked, then passed over. An End means the enclosing element
        // has closed: its end tag has already been read and popped.
        switch (ReadToken()) {
        case Token::Start:
            return true;
        case Token::End:
        case Token::None:
            return false;
        case Token::Text:
            break;
        }
    }
}

void XmlReader::SkipElement() {
    // Called just after a Start. depth counts the children opened since then. For example, in
    // "<a><b/></a>", after Start a, Start b sets depth 1, b's End drops it to 0, and a's End finds
    // 0 and returns.
    int depth = 0;
    for (;;) {
        const Token token = ReadToken();
        if (token == Token::Start) {
            ++depth;
        } else if (token == Token::End && depth-- == 0) {
            return;
        }
    }
}

std::string_view XmlReader::ElementText() {
    // The usual element, "<name>text</name>" with no entity in the text, read at one look:
    // its end tag is exactly the start tag's name.
    if (!pendingEnd_ && pos_ == startTagEnd_) {
        const std::size_t lt = FindAnyOf<'<', '&'>(text_, pos_);
        // If no '<' or '&' is found, lt is the text's size and end passes it, so the size check
        // fails before text_[lt] is read. "</name >" with a blank also falls through to the slow
        // loop.
        const std::size_t end = lt + 2 + name_.size();
        if (end < text_.size() && text_[lt] == '<' && text_[lt + 1] == '/' &&
            text_.compare(lt + 2, name_.size(), name_) == 0 && text_[end] == '>') {
            const std::string_view text = text_.substr(pos_, lt - pos_);
            open_.pop_back();
            pos_ = end + 1;
            return text;
        }
    }
    // A single piece without entities (most texts) is handed out in place.
    std::string_view single;
    bool copied = false;
    int depth = 0;
    for (;;) {
        const Token token = ReadToken();
        if (token == Token::Start) {
            ++depth;
        } else if (token == Token::End) {
            if (depth-- == 0) {
                break;
            }
        } else if (token == Token::Text) {
            const bool decode = !pieceRaw_ && pieceHasEntity_;
            // The first plain piece is kept as a view. A second piece or one that needs decoding
            // copies it into scratch_ and continues there. For example, "a&amp;b" misses the fast
            // path on its '&' and comes out of scratch_ as "a&b".
            if (!copied && single.empty() && !decode) {
                single = piece_;
                continue;
            }
            if (!copied) {
                scratch_.assign(single);
                copied = true;
            }
            if (decode) {
                AppendXmlDecoded(scratch_, piece_);
            } else {
                scratch_.append(piece_);
            }
        }
    }
    // A view of scratch_ holds only until the next call that reuses it.
    return copied ? std::string_view(scratch_) : single;
}

void XmlReader::NoteAttribute(std::string_view name, std::string_view value) {
    // Most tags have an attribute or two: they are kept in place; the rest go aside.
    if (attributeCount_ < kKeptAttributes) {
        attributeNames_[attributeCount_] = name;
        attributeValues_[attributeCount_] = value;
        ++attributeCount_;
    } else {
        extraNames_.push_back(name);
        extraValues_.push_back(value);
    }
}

// The pointer is to an element of the arrays or vectors and is valid only until the next start tag
// refills them.
const std::string_view* XmlReader::RawAttribute(std::string_view name) const {
    for (std::size_t k = 0; k < attributeCount_; ++k) {
        if (attributeNames_[k] == name) {
            return &attributeValues_[k];
        }
    }
    for (std::size_t k = 0; k < extraNames_.size(); ++k) {
        if (extraNames_[k] == name) {
            return &extraValues_[k];
        }
    }
    return nullptr;
}

bool XmlReader::HasAttribute(std::string_view name) const {
    return RawAttribute(name) != nullptr;
}

std::string XmlReader::Attribute(std::string_view name) const {
    std::string value;
    // An absent attribute and an empty one both give an empty string. Decoding is done at each
    // call, not when the tag is read.
    if (const std::string_view* raw = RawAttribute(name)) {
        AppendXmlDecoded(value, *raw);
    }
    return value;
}

void XmlReader::Finish() {
    // ReadToken itself refuses anything after the root except blanks, comments and processing
    // instructions. It also refuses an element still open at the end.
    while (ReadToken() != Token::None) {
    }
}

} // namespace core
