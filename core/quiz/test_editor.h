#pragma once
// Editing a test that is already sealed: its questions are held in memory, walked back
// and forth, changed, added and deleted; saving writes the test file and its work file
// anew, each replaced whole once the new one is complete. Until then nothing on disk
// changes.

#include "core/quiz/file_writer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace core {

inline constexpr const char* kLastQuestionStays = "В тесте должен остаться хотя бы один вопрос";
inline constexpr const char* kTestSaved = "Тест сохранён";

class TestEditor {
public:
    explicit TestEditor(std::filesystem::path appDir);

    /// Reads the test's questions (answers past the fifth of a hand-made file are left
    /// out); the first is current. Throws FileError; a test without questions gives one
    /// empty question to fill in.
    void Open(std::string testName);

    const std::string& TestName() const { return testName_; }
    int Count() const { return static_cast<int>(questions_.size()); }
    /// The current question's number, from 1.
    int Number() const { return current_ + 1; }
    const QuestionDraft& Current() const { return questions_[static_cast<std::size_t>(current_)]; }

    /// Each step first keeps the fields as the current question; a refusal (returned)
    /// stops it with nothing changed.
    std::string Previous(const QuestionDraft& fields);
    std::string Next(const QuestionDraft& fields);
    /// Keeps the fields, then adds an empty question after the last and makes it current.
    std::string Add(const QuestionDraft& fields);
    /// Deletes the current question without looking at the fields; the one after it (or
    /// before it, at the end) becomes current. The last question left is not deleted.
    std::string Delete();
    /// Keeps the fields, then writes the test whole. Throws FileError when writing fails:
    /// the old test stays as it was, and the edits stay in memory.
    std::string Save(const QuestionDraft& fields);

private:
    std::string Keep(const QuestionDraft& fields);

    std::filesystem::path appDir_;
    std::string testName_;
    std::vector<QuestionDraft> questions_;
    int current_ = 0;
};

} // namespace core
