#pragma once
// The lines a session shows for one question record: the question text, then one line
// per answer made of its number, ".  " and its text. Built from the stored bytes in one
// pass that cuts the fields, finds the marks and decodes the text together; the buffers
// are kept from record to record, so that a session of many questions allocates nothing
// once they have grown to the longest record.

#include "tests/stored_text.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

class QuestionView {
public:
    QuestionView() = default;
    // The lines point into the view's own buffer: a copy would point into the original.
    QuestionView(const QuestionView&) = delete;
    QuestionView& operator=(const QuestionView&) = delete;

    /// Makes the view of a stored record line by the reading rules: each FieldEnd ends a
    /// field, what follows the last one is ignored, the first field is the question (a
    /// RightMark there stays), an answer holding a RightMark is marked and loses its first
    /// byte, the last marked answer is the correct one.
    void Build(std::string_view storedRecord);

    /// No question: no lines, answer count 0, no correct answer.
    void Clear();

    /// Valid until the next Build or Clear.
    std::span<const std::string_view> Lines() const { return lines_; }
    /// The number of answers; -1 for a line without any FieldEnd (no lines at all).
    int AnswerCount() const { return answerCount_; }
    /// Number of the last marked answer; 0 when none is marked.
    int CorrectAnswer() const { return correctAnswer_; }

private:
    // Where the field being read stands.
    struct Cursor {
        const std::array<StoredCharacter, 256>* characters = nullptr;
        std::size_t lineBegin = 0;  // start of its line in text_
        std::size_t textBegin = 0;  // start of its text, past an answer's number
        std::size_t fieldStart = 0; // its first byte in the record
        bool marked = false;        // an answer holding a RightMark
        bool firstDropped = false;  // ... whose first byte was that mark, never written
    };

    // Makes room in text_ for inputLeft more stored bytes after used bytes of text.
    void MakeRoom(std::size_t used, std::size_t inputLeft);
    // Handles the separator at record[i]; returns where the text goes on.
    char* Separator(std::string_view record, std::size_t i, char* out, Cursor& cursor);

    std::string text_;                                        // the lines, one after the other
    std::vector<std::pair<std::size_t, std::size_t>> bounds_; // each line's start and end
    std::vector<std::string_view> lines_;
    int answerCount_ = 0;
    int correctAnswer_ = 0;
};

} // namespace core
