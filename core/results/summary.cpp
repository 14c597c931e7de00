/*
 * Summarize tallies the records the caller picked into attempts, unfinished ones, the spread of
 * grades, a mean grade and per-question right counts, while FormatJournal writes them back out as
 * a journal.
 */
#include "core/results/summary.h"

#include <algorithm>

namespace core {

TestSummary Summarize(std::span<const ExamRecord* const> records) {
    TestSummary summary;
    long long gradeSum = 0;
    for (const ExamRecord* record : records) {
        ++summary.attempts;
        summary.unfinished += record->finished ? 0 : 1;
        gradeSum += record->grade;
        // Grades are clamped to 2..5 and shifted to an index: 1 goes to slot 0 and 7 to slot 3.
        ++summary.grades[static_cast<std::size_t>(std::clamp(record->grade, 2, 5) - 2)];
        // Answers that fail to parse still count in attempts and grades.
        if (const auto marks = ParseAnswers(record->answers)) {
            for (const AnswerMark& mark : *marks) {
                QuestionTally& tally = summary.questions[mark.question];
                ++tally.asked;
                tally.right += mark.right ? 1 : 0;
            }
        }
    }
    // Without records the mean stays 0 instead of dividing by zero.
    if (summary.attempts > 0) {
        summary.meanGrade = static_cast<double>(gradeSum) / summary.attempts;
    }
    return summary;
}

std::string FormatJournal(std::span<const ExamRecord* const> records) {
    std::string bytes = ResultsFileOpening();
    for (const ExamRecord* record : records) {
        bytes += FormatRecordLine(*record);
    }
    return bytes;
}

} // namespace core
