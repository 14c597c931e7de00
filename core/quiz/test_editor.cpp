/*
 * Holds a test's questions in memory with one current index, and every step that moves, adds or
 * saves first passes the shown fields through Keep, which stores them over the current question
 * only when QuestionDraftRefusal returns an empty string. Open must come first: it fills the list
 * and makes sure at least one question exists, and Delete keeps that rule by refusing to remove
 * the last one.
 */
#include "core/quiz/test_editor.h"

#include "core/exchange/test_exchange.h"
#include "core/quiz/authoring_wizard.h"
#include "core/quiz/file_names.h"

#include <utility>

namespace core {

TestEditor::TestEditor(std::filesystem::path appDir) : appDir_(std::move(appDir)) {}

void TestEditor::Open(std::string testName) {
    // The questions are read before any member changes, so if reading throws, the editor keeps its
    // previous test, name and position.
    questions_ = ReadTestDrafts(TestFilePath(appDir_, testName));
    testName_ = std::move(testName);
    if (questions_.empty()) {
        questions_.emplace_back();
    }
    current_ = 0;
}

std::string TestEditor::Keep(const QuestionDraft& fields) {
    std::string refusal = QuestionDraftRefusal(fields);
    if (refusal.empty()) {
        questions_[static_cast<std::size_t>(current_)] = fields;
    }
    return refusal;
}

std::string TestEditor::Previous(const QuestionDraft& fields) {
    std::string refusal = Keep(fields);
    if (refusal.empty() && current_ > 0) {
        --current_;
    }
    return refusal;
}

std::string TestEditor::Next(const QuestionDraft& fields) {
    std::string refusal = Keep(fields);
    if (refusal.empty() && current_ + 1 < Count()) {
        ++current_;
    }
    return refusal;
}

std::string TestEditor::Add(const QuestionDraft& fields) {
    std::string refusal = Keep(fields);
    if (refusal.empty()) {
        questions_.emplace_back();
        current_ = Count() - 1;
    }
    return refusal;
}

std::string TestEditor::Delete() {
    if (Count() <= 1) {
        return kLastQuestionStays;
    }
    questions_.erase(questions_.begin() + current_);
    // Erasing the last question leaves current_ one past the end. For example, with 3 questions
    // and current_ at 2, the erase gives Count 2, and current_ steps back to 1.
    if (current_ >= Count()) {
        current_ = Count() - 1;
    }
    return {};
}

std::string TestEditor::Save(const QuestionDraft& fields) {
    std::string refusal = Keep(fields);
    if (refusal.empty()) {
        WriteWholeTest(appDir_, testName_, questions_);
    }
    return refusal;
}

} // namespace core
