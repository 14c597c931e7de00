#pragma once
// Questions on their way into or out of a test: what a reader of GIFT, Aiken or Moodle XML
// finds, which of them a test here can hold, and the reasons for the rest.

#include "core/quiz/file_writer.h"

#include <functional>
#include <string>
#include <vector>

namespace core {

/// One question as an exchange file holds it, its texts already plain UTF-8 on one line.
struct ParsedQuestion {
    int Line = 0; ///< where the question starts in the file, from 1
    std::string Text;
    std::vector<std::string> Answers;
    std::vector<bool> Right; ///< one per answer
    /// Why the file's own form rules the question out (another question type, a partial
    /// mark...); empty for a single-choice question.
    std::string Unsupported;
};

/// Takes each question a reader finds, as soon as it is read; the reader may reuse the
/// question for the next one.
using QuestionSink = std::function<void(const ParsedQuestion&)>;

/// A question an import leaves out, with its line and the reason, in Russian.
struct SkippedQuestion {
    int Line = 0;
    std::string Reason;

    friend bool operator==(const SkippedQuestion&, const SkippedQuestion&) = default;
};

/// A question of a test in exchange form: texts in UTF-8, the right answer from 1.
struct ExchangeQuestion {
    std::string Text;
    std::vector<std::string> Answers;
    int Right = 0; ///< 0: no answer is marked
    int RightCount = 0;

    friend bool operator==(const ExchangeQuestion&, const ExchangeQuestion&) = default;
};

inline constexpr int kMinExchangeAnswers = 2;

/// Why a question cannot be held by a test here, or empty when it can: a text, 2 to 5
/// answers, none of them empty, exactly one right, every text storable in Windows-1251.
std::string RefusalOf(const ParsedQuestion& question);

/// RefusalOf but for whether the texts are storable in Windows-1251 (the caller finds that
/// out as it converts them).
std::string ShapeRefusalOf(const ParsedQuestion& question);

/// The same rule for a question of a test on its way out (the export writes a file the
/// big learning systems take, so a question they would read differently is refused).
std::string RefusalOf(const ExchangeQuestion& question);

/// The questions an import takes, as wizard drafts, and those it skips.
struct SortedQuestions {
    std::vector<QuestionDraft> Taken;
    std::vector<SkippedQuestion> Skipped;
};

SortedQuestions SortForTest(const std::vector<ParsedQuestion>& questions);

/// The same, the texts of the questions taken moved out of the list (the list keeps its
/// questions' lines and its length).
SortedQuestions SortForTest(std::vector<ParsedQuestion>&& questions);

} // namespace core
