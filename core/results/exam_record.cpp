/*
 * Writes and reads the text of one journal line: the date and time, the answers field, CSV quoting
 * with a guard against formulas, and the per-computer file name. FormatRecordLine builds a line
 * from an ExamRecord, passing each name field through AppendField, which puts on the formula guard
 * first and then decides on quoting; the reader removes that guard with WithoutFormulaGuard. The
 * answers field is written by FormatAnswers and checked by AnswersWellFormed. ParseAnswers runs
 * that check first and then ScanAnswers, which hands each mark on.
 */
#include "core/results/exam_record.h"

#include <charconv>

namespace core {
namespace {

// Writes the last two decimal digits with a leading zero, so day 7 gives "07"; values above 99
// keep only their last two digits.
void AppendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// Twelve bytes hold any int, sign included ("-2147483648" is 11); to_chars returns the end of what
// it wrote, which bounds the append.
void AppendNumber(std::string& out, int value) {
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

/// Reads a whole number of 1 to 6 digits at p, at least 1 (questions and answers are few).
/// A hand-written loop: from_chars took a quarter of the time of reading a journal.
bool ReadSmallNumber(const char*& p, const char* end, int& value) {
    const char* start = p;
    value = 0;
    while (p != end && *p >= '0' && *p <= '9' && p - start < 6) {
        value = value * 10 + (*p++ - '0');
    }
    // A 7th digit after six stops the loop on a digit and so fails; value >= 1 turns down "0" and
    // "000".
    return p != start && value >= 1 && (p == end || *p < '0' || *p > '9');
}

/// Reads "question:answer" and '+' or '-' at the front of text.
bool ReadMark(std::string_view& text, AnswerMark& mark) {
    const char* p = text.data();
    const char* end = p + text.size();
    if (!ReadSmallNumber(p, end, mark.question) || p == end || *p++ != ':' ||
        !ReadSmallNumber(p, end, mark.answer) || p == end || (*p != '+' && *p != '-')) {
        return false;
    }
    // p has just moved past the mark, so the prefix taken off below spans the whole
    // "question:answer" plus its sign.
    mark.right = *p++ == '+';
    text.remove_prefix(static_cast<std::size_t>(p - text.data()));
    return true;
}

// Calls seen for each mark in order; an empty field gives no marks. Marks are split by exactly one
// blank: "1:2+ " fails, because ReadMark then meets an empty rest.
template <class Seen> bool ScanAnswers(std::string_view field, Seen seen) {
    if (field.empty()) {
        return true;
    }
    for (;;) {
        AnswerMark mark;
        if (!ReadMark(field, mark)) {
            return false;
        }
        seen(mark);
        if (field.empty()) {
            return true;
        }
        if (field.front() != ' ') {
            return false;
        }
        field.remove_prefix(1);
    }
}

} // namespace

std::string RecordMoment::DateText() const {
    std::string text;
    AppendTwoDigits(text, day);
    text += '.';
    AppendTwoDigits(text, month);
    text += '.';
    AppendNumber(text, year);
    return text;
}

std::string RecordMoment::TimeText() const {
    std::string text;
    AppendTwoDigits(text, hour);
    text += ':';
    AppendTwoDigits(text, minute);
    text += ':';
    AppendTwoDigits(text, second);
    return text;
}

std::string FormatAnswers(std::span<const AnswerMark> answers) {
    std::string text;
    for (const AnswerMark& mark : answers) {
        if (!text.empty()) {
            text += ' ';
        }
        AppendNumber(text, mark.question);
        text += ':';
        AppendNumber(text, mark.answer);
        text += mark.right ? '+' : '-';
    }
    return text;
}

std::optional<std::vector<AnswerMark>> ParseAnswers(std::string_view field) {
    // The single pass turns down a malformed field before any vector is built.
    if (!AnswersWellFormed(field)) {
        return std::nullopt;
    }
    std::vector<AnswerMark> marks;
    if (!ScanAnswers(field, [&](const AnswerMark& mark) { marks.push_back(mark); })) {
        return std::nullopt;
    }
    return marks;
}

// One pass over the characters, no number kept: the reader checks every record's answers,
// and this is most of its work.
bool AnswersWellFormed(std::string_view field) {
    // Starting in Marked lets an empty field count as well formed; otherwise the scan starts at
    // QuestionStart. Trace "12:3+": '1' goes to Question, '2' makes digits 2, ':' goes to
    // AnswerStart, '3' to Answer, '+' to Marked, and the field is accepted.
    enum { QuestionStart, Question, AnswerStart, Answer, Marked } state = Marked;
    int digits = 0;
    if (field.empty()) {
        return true;
    }
    state = QuestionStart;
    for (const char c : field) {
        const bool digit = c >= '0' && c <= '9';
        switch (state) {
        case QuestionStart:
        case AnswerStart:
            if (!digit || c == '0') {
                return false; // numbers start at 1, without leading zeros
            }
            digits = 1;
            state = state == QuestionStart ? Question : Answer;
            break;
        case Question:
        case Answer:
            if (digit) {
                if (++digits > 6) {
                    return false;
                }
            } else if (state == Question && c == ':') {
                state = AnswerStart;
            } else if (state == Answer && (c == '+' || c == '-')) {
                state = Marked;
            } else {
                return false;
            }
            break;
        case Marked:
            if (c != ' ') {
                return false;
            }
            state = QuestionStart;
            break;
        }
    }
    // A field ending in a blank, a colon or a bare number stops outside Marked and is turned down.
    return state == Marked;
}

bool NeedsFormulaGuard(std::string_view text) {
    // Leading single quotes are skipped, so "'=x" needs the guard too and is written "''=x"; an
    // empty text or one made only of quotes needs none.
    const std::size_t start = text.find_first_not_of('\'');
    return start != std::string_view::npos &&
           std::string_view("=+-@\t\r").find(text[start]) != std::string_view::npos;
}

std::string_view WithoutFormulaGuard(std::string_view field) {
    // Only one quote is taken off, and only when the rest still needs the guard: "''=x" reads back
    // as "'=x", while "'abc", written without a guard, stays as it is.
    if (field.starts_with('\'') && NeedsFormulaGuard(field)) {
        field.remove_prefix(1);
    }
    return field;
}

void AppendField(std::string& line, std::string_view text) {
    std::string guarded;
    std::string_view field = text;
    if (NeedsFormulaGuard(text)) {
        guarded.reserve(text.size() + 1);
        guarded += '\'';
        guarded += text;
        field = guarded;
    }
    // The decision is made on the guarded text: a"b becomes "a""b", and " x" is quoted so that its
    // blank survives.
    const bool quoted = field.find_first_of(";\"\r\n") != std::string_view::npos ||
                        (!field.empty() && (IsBlank(field.front()) || IsBlank(field.back())));
    if (!quoted) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        if (c == '"') {
            line += '"';
        }
        line += c;
    }
    line += '"';
}

std::string FormatRecordLine(const ExamRecord& record) {
    std::string line;
    // 96 bytes cover the date, the time, the four numbers, the separators, the yes/no field and
    // the line end.
    line.reserve(96 + record.computer.size() + record.student.size() + record.test.size() +
                 record.answers.size());
    line += record.when.DateText();
    line += ';';
    line += record.when.TimeText();
    for (const std::string_view text : {record.computer, record.student, record.test}) {
        line += ';';
        AppendField(line, text);
    }
    for (const int number : {record.right, record.total, record.grade, record.percent}) {
        line += ';';
        AppendNumber(line, number);
    }
    line += record.finished ? ";да;" : ";нет;";
    AppendField(line, record.answers);
    line += "\r\n";
    return line;
}

std::string ResultsFileOpening() {
    std::string opening(kByteOrderMark);
    opening += kResultsHeader;
    opening += "\r\n";
    return opening;
}

std::string ResultsFileName(std::string_view computerName) {
    std::string name;
    for (const char c : computerName) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes and the characters Windows does not allow in a name become '_'; bytes of
        // 0x80 and above pass through, so UTF-8 names are kept.
        const bool refused = byte < 0x20 || byte == 0x7F ||
                             std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += refused ? '_' : c;
    }
    // Windows drops trailing dots and blanks; a leading dot would hide the file on Linux.
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) {
        name.pop_back();
    }
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) {
        name.erase(0, 1);
    }
    // Keep the name well below the 255-byte limit, cut on a whole UTF-8 character.
    constexpr std::size_t kMaxBytes = 120;
    if (name.size() > kMaxBytes) {
        std::size_t cut = kMaxBytes;
        // Moves back over continuation bytes (10xxxxxx) so that the cut falls at the start of a
        // character and never splits a Cyrillic letter in two.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name.resize(cut);
    }
    if (name.empty()) {
        // This fallback is used when every character was a dot or a blank.
        name = "компьютер";
    }
    // Names Windows keeps for its devices, with or without an extension.
    std::string upper;
    // find gives npos when there is no dot, and substr then takes the whole name: "com1.local"
    // compares "COM1" and becomes "_com1.local.csv".
    for (const char c : name.substr(0, name.find('.'))) {
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const bool device =
        upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" ||
        (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '0' && upper[3] <= '9');
    if (device) {
        name.insert(0, 1, '_');
    }
    return name + ".csv";
}

} // namespace core
