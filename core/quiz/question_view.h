#pragma once
// What a session shows of one question record: the question text and the text of each
// answer, decoded, marks removed; the window shows answer k as AnswerLine(k, text). The
// whole record is decoded in one run, noting where the separators land (they stay single
// bytes, 0x01 and 0x02, in the UTF-8), and then cut there; the buffers are kept from record
// to record, so that a session of many questions allocates nothing once they have grown to
// the longest record. It is the one cut of a record: TestFileIndex::Record copies its texts.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// An answer as the question screen lists it: its number, ".  " and its text.
std::string AnswerLine(int number, std::string_view text);
/// Appends AnswerLine(number, text) to out.
void AppendAnswerLine(std::string& out, int number, std::string_view text);

class QuestionView {
public:
    QuestionView() = default;
    // The texts point into the view's own buffer: a copy would point into the original.
    QuestionView(const QuestionView&) = delete;
    QuestionView& operator=(const QuestionView&) = delete;

    /// Makes the view of a stored record line by the reading rules: each FieldEnd ends a
    /// field, what follows the last one is ignored, the first field is the question (a
    /// RightMark there stays), an answer holding a RightMark is marked and loses its first
    /// character, the last marked answer is the correct one.
    void Build(std::string_view storedRecord);
    /// The same for a record followed by at least kDecodeSlack bytes that may be read.
    void BuildPadded(std::string_view storedRecord);

    /// No question: no texts, answer count 0, no correct answer.
    void Clear();

    /// The question's text, then each answer's; empty for a line without any FieldEnd.
    /// Valid until the next Build or Clear.
    std::span<const std::string_view> Texts() const { return texts_; }
    /// Whether there is a question at all (not for a line without any FieldEnd).
    bool HasQuestion() const { return !texts_.empty(); }
    /// The question's text; empty when there is none.
    std::string_view Question() const { return texts_.empty() ? std::string_view() : texts_[0]; }
    /// The answers' texts, answer 1 first.
    std::span<const std::string_view> Answers() const {
        return texts_.empty() ? std::span<const std::string_view>() : Texts().subspan(1);
    }
    /// The number of answers; -1 for a line without any FieldEnd (no texts at all).
    int AnswerCount() const { return answerCount_; }
    /// Number of the last marked answer; 0 when none is marked.
    int CorrectAnswer() const { return correctAnswer_; }

private:
    // Cuts the decoded record into texts at the separators noted in ends_ and marks_.
    void Cut(std::size_t endCount, std::size_t markCount);

    std::string padded_; // a copy of a record that comes without room after it
    std::string text_;   // the decoded record
    std::vector<std::string_view> texts_;
    std::vector<std::size_t> ends_;  // where the decoded record's FieldEnds stand
    std::vector<std::size_t> marks_; // where its RightMarks stand
    int answerCount_ = 0;
    int correctAnswer_ = 0;
};

} // namespace core
