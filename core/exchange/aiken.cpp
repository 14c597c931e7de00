/*
 * Reads Aiken text into ParsedQuestion records and writes ExchangeQuestion lists back as Aiken.
 * AikenReader walks the text line by line and keeps open_ set while a question is being gathered.
 * The first non-blank line starts a question, later lines extend its text until an option appears,
 * option lines add answers, and an answer line closes the question and hands it to the sink.
 * ParseAiken collects what ReadAiken hands over, and the writer letters options from A in their
 * order.
 */
#include "core/exchange/aiken.h"

#include "core/exchange/markup.h"
#include "core/text/utf8.h"

#include <optional>

namespace core {
namespace {

// The Latin letter a Cyrillic capital looks like, or the letter itself.
char32_t ReadAsLatin(char32_t letter) {
    switch (letter) {
    case U'А':
        return U'A';
    case U'В':
        return U'B';
    case U'Е':
        return U'E';
    case U'К':
        return U'K';
    case U'М':
        return U'M';
    case U'Н':
        return U'H';
    case U'О':
        return U'O';
    case U'Р':
        return U'P';
    case U'С':
        return U'C';
    case U'Т':
        return U'T';
    case U'У':
        return U'Y';
    case U'Х':
        return U'X';
    default:
        return letter;
    }
}

bool IsOptionLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я') || c == U'Ё';
}

// Strips blanks, tabs, carriage returns and form feeds at both ends, so CRLF text reads like LF
// text. A line of only these gives an empty view.
std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r\f");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = s.find_last_not_of(" \t\r\f");
    return s.substr(first, last - first + 1);
}

// Text points into the source text, so PlainLine turns it into a string while that text is still
// alive.
struct Option {
    char32_t Letter;
    std::string_view Text;
};

// "A) text" or "A. text": a letter, ")" or ".", then a blank (or nothing).
std::optional<Option> ReadOption(std::string_view line) {
    std::size_t pos = 0;
    const auto letter = NextUtf8(line, pos);
    if (!letter || !IsOptionLetter(*letter) || pos >= line.size() ||
        (line[pos] != ')' && line[pos] != '.')) {
        return std::nullopt;
    }
    ++pos;
    // The letter must be followed by ")" or ".", then by a blank, a tab or the end. So "A)" alone
    // is an option with empty text, "A.B" is not an option, and a lower-case letter never starts
    // one.
    if (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') {
        return std::nullopt;
    }
    return Option{ReadAsLatin(*letter), Trimmed(line.substr(pos))};
}

// The letter after "ANSWER:" or "ОТВЕТ:", when the line is one.
std::optional<std::string_view> ReadAnswerLine(std::string_view line) {
    const std::size_t wordEnd = AikenAnswerWordLength(line);
    if (wordEnd == 0) {
        return std::nullopt;
    }
    const std::string_view rest = Trimmed(line.substr(wordEnd));
    if (rest.empty() || rest[0] != ':') {
        return std::nullopt;
    }
    return Trimmed(rest.substr(1));
}

class AikenReader {
public:
    explicit AikenReader(const QuestionSink& take) : take_(take) {}

    void Read(std::string_view text) {
        int lineNumber = 0;
        std::size_t pos = 0;
        // The <= makes text after the last newline, or a text without any newline, still count as
        // a line. A trailing newline gives one extra empty line, which TakeLine ignores.
        while (pos <= text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            TakeLine(++lineNumber, Trimmed(text.substr(pos, end - pos)));
            pos = end + 1;
        }
        if (open_) {
            Unfinished();
        }
    }

private:
    void TakeLine(int lineNumber, std::string_view line) {
        if (line.empty()) {
            return;
        }
        if (!open_) {
            Start(lineNumber, line);
            return;
        }
        // The answer line is tried before options. So "ANSWER: A" straight after the question line
        // closes a question with no options, and Finish then reports that the answer names no
        // option's letter.
        if (auto letter = ReadAnswerLine(line)) {
            Finish(*letter);
            return;
        }
        // Before the first option this is still tried first, so a continuation of the question
        // that begins "A. " is already taken as the first option.
        if (auto option = ReadOption(line)) {
            current_.Answers.push_back(PlainLine(option->Text));
            current_.Right.push_back(false);
            letters_.push_back(option->Letter);
            return;
        }
        if (current_.Answers.empty()) {
            questionText_ += ' ';
            questionText_ += line;
            return;
        }
        // A line that is neither an option nor the answer after the options: the question
        // had no answer line, and this one starts the next.
        Unfinished();
        Start(lineNumber, line);
    }

    void Start(int lineNumber, std::string_view line) {
        open_ = true;
        current_ = ParsedQuestion();
        current_.Line = lineNumber;
        questionText_ = std::string(line);
        letters_.clear();
    }

    void Finish(std::string_view answer) {
        current_.Text = PlainLine(questionText_);
        std::size_t pos = 0;
        const auto letter = NextUtf8(answer, pos);
        // Both sides go through ReadAsLatin, so a Cyrillic "С" in the answer line names a Latin
        // "C" option. An empty answer yields 0, which no option letter equals.
        const char32_t wanted = letter ? ReadAsLatin(*letter) : 0;
        bool found = false;
        for (std::size_t i = 0; i < letters_.size(); ++i) {
            for (std::size_t k = 0; k < i; ++k) {
                // Only the first reason is kept. A repeated letter is recorded before the
                // missing-letter reason can be, and neither one overwrites a reason already set.
                if (letters_[k] == letters_[i] && current_.Unsupported.empty()) {
                    current_.Unsupported = "буква варианта повторяется";
                }
            }
            // pos == answer.size() means the answer must be exactly one character: "B" names
            // option B, while "BC" or "B)" names none. If the named letter is repeated, every copy
            // of it is marked right.
            if (letters_[i] == wanted && pos == answer.size()) {
                current_.Right[i] = true;
                found = true;
            }
        }
        if (!found && current_.Unsupported.empty()) {
            current_.Unsupported =
                "в строке ответа «" + std::string(answer) + "» нет буквы ни одного из вариантов";
        }
        take_(current_);
        open_ = false;
    }

    void Unfinished() {
        current_.Text = PlainLine(questionText_);
        current_.Unsupported = "нет строки «ANSWER:» с буквой правильного ответа";
        take_(current_);
        open_ = false;
    }

    const QuestionSink& take_;
    ParsedQuestion current_;
    std::string questionText_;
    std::vector<char32_t> letters_;
    bool open_ = false;
};

} // namespace

std::size_t AikenAnswerWordLength(std::string_view line) {
    // Only a line starting with A, a or the lead byte of О can be one (most are not).
    if (line.empty() || (line[0] != 'A' && line[0] != 'a' && line[0] != '\xD0')) {
        return 0;
    }
    if (line.size() >= 6) {
        bool answer = true;
        for (std::size_t i = 0; i < 6; ++i) {
            // Clearing bit 0x20 folds ASCII lower case into upper case, so "answer", "Answer" and
            // "ANSWER" all match. The Russian word matches only in the two spellings listed below.
            answer = answer && (line[i] & ~0x20) == "ANSWER"[i];
        }
        if (answer) {
            return 6;
        }
    }
    for (std::string_view russian : {"ОТВЕТ", "Ответ"}) {
        if (line.substr(0, russian.size()) == russian) {
            return russian.size();
        }
    }
    return 0;
}

void ReadAiken(std::string_view text, const QuestionSink& take) {
    AikenReader(take).Read(text);
}

std::vector<ParsedQuestion> ParseAiken(std::string_view text) {
    std::vector<ParsedQuestion> questions;
    ReadAiken(text, [&](const ParsedQuestion& question) { questions.push_back(question); });
    return questions;
}

void AppendAiken(std::string& out, const ExchangeQuestion& question) {
    out += question.Text;
    out += '\n';
    for (std::size_t i = 0; i < question.Answers.size(); ++i) {
        out += static_cast<char>('A' + i);
        out += ") ";
        out += question.Answers[i];
        out += '\n';
    }
    out += "ANSWER: ";
    // Right counts from 1, so Right 2 writes "ANSWER: B".
    out += static_cast<char>('A' + question.Right - 1);
    out += "\n\n";
}

std::string WriteAiken(const std::vector<ExchangeQuestion>& questions) {
    std::string out;
    out.reserve(questions.size() * 96);
    for (const auto& question : questions) {
        AppendAiken(out, question);
    }
    return out;
}

} // namespace core
