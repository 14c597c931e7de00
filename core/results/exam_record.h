#pragma once
// One line of the results journal: an exam session, finished or left, as a CSV record
// that Calc and Excel open right in a Russian locale (UTF-8 with a byte-order mark, ';'
// between fields, CR LF line ends).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// The header line, without its line end.
inline constexpr std::string_view kResultsHeader =
    "Дата;Время;Компьютер;Ученик;Тест;Верных;Вопросов;Оценка;Процентов;Завершён;Ответы";
inline constexpr int kResultsFields = 11;

/// A question answered: its number in the test file, the answer chosen (both from 1) and
/// whether it was right.
struct AnswerMark {
    int question = 0;
    int answer = 0;
    bool right = false;
    bool operator==(const AnswerMark&) const = default;
};

/// Local date and time of a record.
struct RecordMoment {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const RecordMoment&) const = default;
    /// yyyymmdd, for sorting and date ranges.
    int DateKey() const { return (year * 100 + month) * 100 + day; }
    /// "ДД.ММ.ГГГГ" and "ЧЧ:ММ:СС".
    std::string DateText() const;
    std::string TimeText() const;
};

/// A record's fields. The texts are views: a record read from a file points into the
/// file's bytes (see ResultsFile), one being written into the caller's strings.
struct ExamRecord {
    RecordMoment when;
    std::string_view computer;
    std::string_view student;
    std::string_view test;
    int right = 0;
    int total = 0;
    int grade = 0;
    int percent = 0;
    bool finished = false;
    std::string_view answers; ///< "3:2+ 1:4- 2:1+"
};

/// The answers field: "question:answer" and '+' or '-', separated by single blanks.
std::string FormatAnswers(std::span<const AnswerMark> answers);
/// The answers of a field; nothing when it is not in that form.
std::optional<std::vector<AnswerMark>> ParseAnswers(std::string_view field);
/// Whether a field is in that form, without keeping its answers.
bool AnswersWellFormed(std::string_view field);

/// A field as CSV holds it: in double quotes, with quotes doubled, when it holds ';', a
/// quote, a line end, or begins or ends with a blank (which a spreadsheet would drop).
/// A text a spreadsheet would take for a formula gets a single quote in front first (see
/// NeedsFormulaGuard), which Calc and Excel show as text and the reader takes away.
void AppendField(std::string& line, std::string_view field);

/// Whether a text, after any single quotes it begins with, begins with '=', '+', '-', '@',
/// a tab or a CR: what Calc and Excel would read as a formula on opening the file. Such a
/// text is written with one more single quote in front, so a name that truly begins with
/// quotes before one of those comes back whole too.
bool NeedsFormulaGuard(std::string_view text);
/// A field as read, without the single quote the writer put in front of it.
std::string_view WithoutFormulaGuard(std::string_view field);
/// The record as one line, CR LF included.
std::string FormatRecordLine(const ExamRecord& record);
/// The byte-order mark and the header line, CR LF included: the opening of a new file.
std::string ResultsFileOpening();

/// The journal file's name for a computer: the host name with what a file name on Linux or
/// Windows cannot hold replaced by '_', and ".csv".
std::string ResultsFileName(std::string_view computerName);

} // namespace core
