#include "core/exchange/gift.h"

#include "core/exchange/byte_scan.h"
#include "core/exchange/import_text.h"
#include "core/exchange/markup.h"
#include "core/exchange/plain_fold.h"

#include <algorithm>
#include <cstdlib>

namespace core {
namespace {

enum class TextFormat { Moodle, Html, Plain, Markdown };

// A block of lines between blank lines, comments left out. Most blocks are lines that
// follow each other in the file: they are read in place; a block with a comment line
// inside or with CR-LF line ends is copied, each line with its number.
struct Block {
    std::string_view Text; // the lines joined by "\n"
    int FirstLine = 0;
    std::string Joined;           // the copy, when the block is not read in place
    std::vector<int> LineNumbers; // the copy's line numbers

    int LineAt(std::size_t offset) const {
        const auto breaks =
            std::count(Text.begin(), Text.begin() + static_cast<long>(offset), '\n');
        return LineNumbers.empty() ? FirstLine + static_cast<int>(breaks)
                                   : LineNumbers[static_cast<std::size_t>(breaks)];
    }
};

constexpr bool IsLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view s) {
    std::size_t first = 0;
    std::size_t end = s.size();
    while (first < end && IsLineBlank(s[first])) {
        ++first;
    }
    while (end > first && IsLineBlank(s[end - 1])) {
        --end;
    }
    return s.substr(first, end - first);
}

// Calls take(block) for each block of the text, in order.
template <typename Take> void ForEachBlock(std::string_view text, Take take) {
    std::vector<std::pair<std::string_view, int>> lines; // the block's, CR left out
    bool inPlace = true; // its lines follow each other in the file, without CR
    auto finish = [&] {
        if (lines.empty()) {
            return;
        }
        Block block;
        block.FirstLine = lines.front().second;
        if (inPlace) {
            const char* from = lines.front().first.data();
            const char* to = lines.back().first.data() + lines.back().first.size();
            block.Text = std::string_view(from, static_cast<std::size_t>(to - from));
        } else {
            for (const auto& [line, number] : lines) {
                if (!block.LineNumbers.empty()) {
                    block.Joined.push_back('\n');
                }
                block.Joined.append(line);
                block.LineNumbers.push_back(number);
            }
            block.Text = block.Joined;
        }
        take(block);
        lines.clear();
        inPlace = true;
    };
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = FindAnyOf<'\n'>(text, pos);
        ++lineNumber;
        std::string_view line = text.substr(pos, end - pos);
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf) {
            line.remove_suffix(1);
        }
        std::size_t first = 0; // the line's first character that is not blank
        while (first < line.size() && IsLineBlank(line[first])) {
            ++first;
        }
        const std::string_view trimmed = line.substr(first);
        if (trimmed.empty() || (trimmed[0] == '$' && trimmed.substr(0, 10) == "$CATEGORY:")) {
            finish();
        } else if (trimmed[0] != '/' || trimmed.substr(0, 2) != "//") {
            if (crlf || (!lines.empty() && lines.back().second + 1 != lineNumber)) {
                inPlace = false; // a CR to leave out, or a comment line between
            }
            lines.emplace_back(line, lineNumber);
        }
        pos = end + 1;
    }
    finish();
}

// The first position at or after from where c stands unescaped, or npos.
template <char kChar> std::size_t FindUnescaped(std::string_view s, std::size_t from) {
    // From one backslash or the character to the next, a block at a time.
    for (std::size_t i = FindAnyOf<'\\', kChar>(s, from); i < s.size();
         i = FindAnyOf<'\\', kChar>(s, i + 2)) {
        if (s[i] == kChar) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::size_t FindUnescaped(std::string_view s, std::string_view pair, std::size_t from) {
    for (std::size_t i = from; i + 1 < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s.substr(i, pair.size()) == pair) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::string Unescaped(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (next == 'n') {
                out.push_back('\n');
                ++i;
                continue;
            }
            if (IsGiftSpecial(next)) {
                out.push_back(next);
                ++i;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

// Escapes undone and blanks folded in one pass, as PlainLine folds them.
void UnescapedLineInto(std::string& out, std::string_view raw) {
    FoldOntoLine<true>(out, raw);
}

void PlainTextInto(std::string& out, std::string_view raw, TextFormat format) {
    // Markup needs the full reading only where a tag or an entity may stand; escapes never
    // make a "<" or a "&".
    if ((format == TextFormat::Moodle || format == TextFormat::Html) &&
        raw.find_first_of("<&") != std::string_view::npos) {
        out = MarkupToPlain(Unescaped(raw));
        return;
    }
    UnescapedLineInto(out, raw);
}

TextFormat TakeFormatTag(std::string_view& s) {
    static constexpr std::pair<std::string_view, TextFormat> kTags[] = {
        {"[html]", TextFormat::Html},
        {"[plain]", TextFormat::Plain},
        {"[markdown]", TextFormat::Markdown},
        {"[moodle]", TextFormat::Moodle},
    };
    for (const auto& [tag, format] : kTags) {
        if (s.substr(0, tag.size()) == tag) {
            s.remove_prefix(tag.size());
            return format;
        }
    }
    return TextFormat::Moodle;
}

bool IsTrueFalse(std::string_view inner) {
    if (inner.empty() || std::string_view("TtFf").find(inner[0]) == std::string_view::npos) {
        return false; // the usual case, a list of answers, told at its first character
    }
    const std::size_t hash = FindUnescaped<'#'>(inner, 0);
    std::string word(Trimmed(inner.substr(0, hash)));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return word == "T" || word == "F" || word == "TRUE" || word == "FALSE";
}

// The answers of a multiple-choice block: each starts at an unescaped "=" or "~".
void ReadAnswers(std::string_view inner, TextFormat format, ParsedQuestion& question) {
    bool anyWrong = false;
    std::size_t count = 0; // answers read; the question's own strings are filled again
    std::size_t pos = inner.find_first_of("=~");
    while (pos != std::string_view::npos && pos < inner.size()) {
        const char marker = inner[pos];
        // One pass to the next answer: where the feedback starts, and a pair's "->".
        std::size_t next = pos + 1;
        std::size_t hash = std::string_view::npos;
        bool pair = false;
        for (;;) {
            next = FindAnyOf<'=', '~', '\\', '#', '-'>(inner, next);
            if (next >= inner.size() || inner[next] == '=' || inner[next] == '~') {
                break;
            }
            const char c = inner[next];
            if (c == '\\') {
                next += 2;
                continue;
            }
            if (hash == std::string_view::npos) {
                if (c == '#') {
                    hash = next;
                } else if (c == '-' && next + 1 < inner.size() && inner[next + 1] == '>') {
                    pair = true;
                }
            }
            ++next;
        }
        next = std::min(next, inner.size());
        std::string_view body = inner.substr(pos + 1, std::min(next, hash) - pos - 1);
        if (pair) {
            question.Unsupported = "вопрос на соответствие";
        }
        bool right = marker == '=';
        anyWrong = anyWrong || marker == '~';
        const std::string_view trimmedBody = Trimmed(body);
        if (trimmedBody.size() > 1 && trimmedBody[0] == '%') {
            const std::size_t close = trimmedBody.find('%', 1);
            if (close != std::string_view::npos) {
                const std::string weight(trimmedBody.substr(1, close - 1));
                body = trimmedBody.substr(close + 1);
                const double value = std::atof(weight.c_str());
                right = value >= 100;
                if (value > 0 && value < 100 && question.Unsupported.empty()) {
                    question.Unsupported = "вариант с частичной оценкой (" + weight + "%)";
                }
            }
        }
        if (count == question.Answers.size()) {
            question.Answers.emplace_back();
        }
        PlainTextInto(question.Answers[count++], body, format);
        question.Right.push_back(right);
        pos = next;
    }
    question.Answers.resize(count);
    if (!anyWrong && question.Unsupported.empty()) {
        question.Unsupported = "вопрос с кратким ответом (нет неверных вариантов «~»)";
    }
}

// Fills question, which may hold the one read before (its strings keep their room).
void ParseBlock(const Block& block, ParsedQuestion& question) {
    question.Line = block.FirstLine;
    question.Text.clear();
    question.Right.clear();
    question.Unsupported.clear();
    std::string_view s = block.Text;
    std::size_t start = s.find_first_not_of(" \t\n");
    if (s.substr(start, 2) == "::") {
        const std::size_t titleEnd = FindUnescaped(s, "::", start + 2);
        if (titleEnd != std::string_view::npos) {
            start = s.find_first_not_of(" \t\n", titleEnd + 2);
            start = start == std::string_view::npos ? s.size() : start;
        }
    }
    const std::size_t open = FindUnescaped<'{'>(s, start);
    if (open == std::string_view::npos) {
        question.Answers.clear();
        question.Unsupported = "описание без вариантов ответа (нет фигурных скобок)";
        return;
    }
    const std::size_t close = FindUnescaped<'}'>(s, open + 1);
    if (close == std::string_view::npos) {
        ThrowAtLine(block.LineAt(open), "не закрыта фигурная скобка «{» (ответы вопроса).");
    }
    std::string_view before = s.substr(start, open - start);
    const TextFormat format = TakeFormatTag(before);
    const std::string_view after = Trimmed(s.substr(close + 1));
    if (after.empty()) {
        PlainTextInto(question.Text, before, format);
    } else {
        std::string raw(before);
        raw += " _____ ";
        raw += after;
        PlainTextInto(question.Text, raw, format);
    }

    const std::string_view inner = Trimmed(s.substr(open + 1, close - open - 1));
    if (inner.empty()) {
        question.Unsupported = "вопрос без вариантов ответа (эссе)";
    } else if (inner[0] == '#') {
        question.Unsupported = "числовой вопрос";
    } else if (IsTrueFalse(inner)) {
        question.Unsupported = "вопрос «верно/неверно»";
    } else {
        ReadAnswers(inner, format, question);
        return;
    }
    question.Answers.clear();
}

// Runs without a special character (most of a text) are appended whole.
void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t from = 0;
    for (std::size_t i = FindAnyOf<'~', '=', '#', '{', '}', ':', '\\'>(text, 0); i < text.size();
         i = FindAnyOf<'~', '=', '#', '{', '}', ':', '\\'>(text, i + 1)) {
        out.append(text.data() + from, i - from);
        out.push_back('\\');
        from = i;
    }
    out.append(text.data() + from, text.size() - from);
}

} // namespace

void ReadGift(std::string_view text, const QuestionSink& take) {
    ParsedQuestion question;
    ForEachBlock(text, [&](const Block& block) {
        ParseBlock(block, question);
        take(question);
    });
}

std::vector<ParsedQuestion> ParseGift(std::string_view text) {
    std::vector<ParsedQuestion> questions;
    ReadGift(text, [&](const ParsedQuestion& question) { questions.push_back(question); });
    return questions;
}

void AppendGift(std::string& out, const ExchangeQuestion& question, int number) {
    out += "// ";
    out += std::to_string(number);
    out += "\n[plain]";
    AppendEscaped(out, question.Text);
    out += " {\n";
    for (std::size_t i = 0; i < question.Answers.size(); ++i) {
        out += static_cast<int>(i) + 1 == question.Right ? "\t=" : "\t~";
        AppendEscaped(out, question.Answers[i]);
        out += '\n';
    }
    out += "}\n\n";
}

std::string WriteGift(const std::vector<ExchangeQuestion>& questions) {
    std::size_t size = 0;
    for (const auto& question : questions) {
        size += question.Text.size() + 32; // the number, "[plain]", braces and line ends
        for (const auto& answer : question.Answers) {
            size += answer.size() + 3;
        }
    }
    std::string out;
    out.reserve(size + size / 16); // room for some escapes
    int number = 0;
    for (const auto& question : questions) {
        AppendGift(out, question, ++number);
    }
    return out;
}

} // namespace core
