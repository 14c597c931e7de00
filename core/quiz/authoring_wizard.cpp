/*
 * Drives the dialog that writes a new test as a state machine: it asks for a name, then a question
 * count, then takes question drafts until the count is used up and seals the file. Open resets
 * everything and must come first. Answer routes typed text by state, Add takes drafts, and Close
 * abandons at any point. Each call returns a WizardReply telling the window what to ask or show,
 * whether to clear its fields and whether to return to the catalogue.
 */
#include "core/quiz/authoring_wizard.h"

#include "core/errors/run_error.h"
#include "core/quiz/file_names.h"

#include <utility>

namespace core {
namespace {

WizardReply Asking(WizardPrompt prompt, std::vector<WizardNotice> notices = {}) {
    WizardReply reply;
    reply.Notices = std::move(notices);
    reply.Ask = prompt;
    return reply;
}

WizardReply Showing(const char* message) {
    WizardReply reply;
    reply.Notices.push_back({WizardNotice::Kind::Message, message});
    return reply;
}

bool HasMarkedAnswer(const QuestionDraft& draft) {
    for (int slot = 0; slot < kAnswerSlots; ++slot) {
        // A mark on an empty answer slot does not count as a right answer.
        if (draft.Marks[slot] && !draft.Answers[slot].empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string QuestionDraftRefusal(const QuestionDraft& draft) {
    if (draft.Question.empty()) {
        return kEnterQuestion;
    }
    if (!HasMarkedAnswer(draft)) {
        return kMarkRightAnswer;
    }
    // Further checks live in CheckQuestionDraft; its TextError message becomes the refusal, and an
    // empty string means the draft is accepted.
    try {
        CheckQuestionDraft(draft);
    } catch (const TextError& e) {
        return e.what();
    }
    return {};
}

// "." and ".." with an ending added would still be names in the folder, but they read as
// the folder itself and its parent; a separator would lead anywhere.
bool NameLeavesFolder(std::string_view name) {
    // For example, "Test 1" and "..." pass, while "a/b", "..\x" and "." are refused.
    return name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos;
}

AuthoringWizard::AuthoringWizard(std::filesystem::path appDir) : appDir_(std::move(appDir)) {}

const char* AuthoringWizard::PromptText(WizardPrompt prompt) {
    switch (prompt) {
    case WizardPrompt::TestName:
        return kAskTestName;
    case WizardPrompt::QuestionCount:
        return kAskQuestionCount;
    case WizardPrompt::None:
        break;
    }
    return "";
}

WizardReply AuthoringWizard::Open() {
    state_ = WizardState::Naming;
    testName_.clear();
    questionsLeft_ = 0;
    questionsWritten_ = 0;
    return Asking(WizardPrompt::TestName);
}

WizardReply AuthoringWizard::Answer(std::string_view text) {
    switch (state_) {
    case WizardState::Naming:
        return TakeName(std::string(text));
    case WizardState::Counting:
        return TakeCount(std::string(text));
    // In any other state typed text is ignored and an empty reply comes back.
    default:
        return {};
    }
}

WizardReply AuthoringWizard::TakeName(std::string name) {
    if (name.empty()) {
        return Asking(WizardPrompt::TestName);
    }
    if (NameLeavesFolder(name)) {
        return Asking(WizardPrompt::TestName, {{WizardNotice::Kind::Message, kNameLeavesFolder}});
    }
    testName_ = std::move(name);
    state_ = WizardState::Counting;
    return Asking(WizardPrompt::QuestionCount);
}

WizardReply AuthoringWizard::TakeCount(const std::string& text) {
    if (text.empty()) {
        return Asking(WizardPrompt::QuestionCount);
    }
    int count = 0;
    try {
        count = StrToInt(text);
    } catch (const ConversionError& e) {
        return Asking(WizardPrompt::QuestionCount, {{WizardNotice::Kind::Error, e.what()}});
    }
    WizardReply reply;
    // A count outside 1..kMaxQuestions closes the wizard with no message, and no work file is
    // created.
    if (count < 1 || count > kMaxQuestions) {
        state_ = WizardState::Closed;
        reply.BackToCatalogue = true;
        return reply;
    }
    try {
        CreateWorkFile(appDir_, testName_);
    } catch (const FileError& e) {
        // A name the file system refuses sends the user back to naming; the old name stays stored
        // until a new one is taken.
        if (e.kind() == FileError::Kind::InvalidFilename) {
            state_ = WizardState::Naming;
            return Asking(WizardPrompt::TestName, {{WizardNotice::Kind::Message, kNameRefused}});
        }
        state_ = WizardState::Closed;
        reply.Notices.push_back({WizardNotice::Kind::Error, e.what()});
        reply.BackToCatalogue = true;
        return reply;
    }
    questionsLeft_ = count;
    questionsWritten_ = 0;
    state_ = WizardState::Entering;
    reply.ClearFields = true;
    return reply;
}

WizardReply AuthoringWizard::Add(const QuestionDraft& draft) {
    if (state_ == WizardState::Sealing) {
        return Seal();
    }
    // If the work file is gone, the draft is ignored without a message.
    if (state_ != WizardState::Entering ||
        !std::filesystem::exists(WorkFilePath(appDir_, testName_))) {
        return {};
    }
    if (const std::string refusal = QuestionDraftRefusal(draft); !refusal.empty()) {
        return Showing(refusal.c_str());
    }
    // The header is written with the first question, when QuestionsLeft still holds the
    // whole count: the number of questions plus one.
    AppendQuestionRecord(appDir_, testName_, questionsWritten_ == 0, questionsLeft_ + 1, draft);
    // For example, with a count of 5 the first call writes the header with 6, and each call then
    // moves one question from left to written.
    ++questionsWritten_;
    --questionsLeft_;
    if (questionsLeft_ > 0) {
        WizardReply reply = Showing(kQuestionAdded);
        reply.ClearFields = true;
        return reply;
    }
    // Sealing is set before Seal runs, so if SealTestFile throws, the next Add retries the seal
    // instead of writing another question.
    state_ = WizardState::Sealing;
    return Seal();
}

WizardReply AuthoringWizard::Seal() {
    SealTestFile(appDir_, testName_);
    state_ = WizardState::Closed;
    WizardReply reply = Showing(kTestAdded);
    reply.BackToCatalogue = true;
    return reply;
}

WizardReply AuthoringWizard::Close() {
    state_ = WizardState::Closed;
    WizardReply reply;
    reply.BackToCatalogue = true;
    return reply;
}

} // namespace core
