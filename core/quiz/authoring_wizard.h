#pragma once
// The test authoring wizard without its window: the teacher names the test, gives the
// number of questions, then adds the questions one by one; each accepted question goes
// into the work file at once, and the last one seals the test file.
//
// The window feeds in three events (opening, "Добавить", closing) and the answers to the
// prompts the wizard asks for; every step returns what the window must do next:
//   reply = wizard.Open();
//   loop: if reply.ClearFields empty the fields and set Label8 to QuestionNumber();
//         show reply.Notices; if reply.Ask, ask it and reply = wizard.Answer(text), again;
//         if reply.BackToCatalogue, leave for the catalogue

#include "core/quiz/file_writer.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr int kMaxQuestions = 25;

inline constexpr const char* kWizardCaption = "Электронный учебник";
inline constexpr const char* kAskTestName = "Введите название теста";
inline constexpr const char* kAskQuestionCount = "Введите количество вопросов";
inline constexpr const char* kEnterQuestion = "Введите вопрос";
inline constexpr const char* kMarkRightAnswer = "Укажите правильный ответ";
inline constexpr const char* kQuestionAdded = "Вопрос добавлен";
inline constexpr const char* kTestAdded = "Тест успешно добавлен";
/// A name that would put the test's files outside the guide folder.
inline constexpr const char* kNameLeavesFolder =
    "Название теста не может содержать знаки «/» и «\\» и не может быть «.» или «..». "
    "Введите другое название.";
/// A name the file system does not take (too long, or not a valid file name there).
inline constexpr const char* kNameRefused =
    "Файл теста с таким названием создать нельзя (название слишком длинное или "
    "недопустимое). Введите другое название.";

/// True for a test name that would put the test's files outside the guide folder (refused
/// with kNameLeavesFolder).
bool NameLeavesFolder(std::string_view name);

/// Why a question's fields cannot be kept, or empty when they can: kEnterQuestion,
/// kMarkRightAnswer, or a text the test file cannot hold.
std::string QuestionDraftRefusal(const QuestionDraft& draft);

enum class WizardState {
    Closed,   ///< no test being written: "Добавить" does nothing
    Naming,   ///< waiting for the test's name
    Counting, ///< waiting for the number of questions
    Entering, ///< taking question QuestionNumber()
    Sealing,  ///< every question is in, the test file is still to be made (sealing failed)
};

enum class WizardPrompt { None, TestName, QuestionCount };

/// Something to show, in the order given.
struct WizardNotice {
    enum class Kind {
        Message, ///< a notice or refusal: a message box without icon
        Error,   ///< a run-time error text for the default error report
    };
    Kind kind = Kind::Message;
    std::string text;

    friend bool operator==(const WizardNotice&, const WizardNotice&) = default;
};

/// What the window does after a step, in this order.
struct WizardReply {
    /// Empty the six text fields, clear the five marks, show QuestionNumber() in Label8.
    bool ClearFields = false;
    std::vector<WizardNotice> Notices;
    /// The prompt to show next (caption kWizardCaption, empty default); its answer goes to
    /// Answer(). Cancelling counts as an empty answer.
    WizardPrompt Ask = WizardPrompt::None;
    /// Hide the wizard and show the catalogue.
    bool BackToCatalogue = false;
};

class AuthoringWizard {
public:
    explicit AuthoringWizard(std::filesystem::path appDir);

    /// The wizard is opened: everything from an earlier run is forgotten; asks the name.
    WizardReply Open();

    /// The answer to the prompt asked last. An empty name or count is asked again; a name
    /// that leads out of the guide folder is refused and asked again; a count that is not a
    /// whole number shows the conversion error and is asked again; a count outside 1 to 25
    /// leads back to the catalogue with nothing written. A count in range creates the empty
    /// work file (an earlier one of that name is emptied); when the file system refuses the
    /// name, it is refused and the name is asked again; another file error is shown and
    /// leads back to the catalogue.
    WizardReply Answer(std::string_view text);

    /// "Добавить" with the fields' contents. Nothing happens unless a question is being
    /// entered and the work file exists. Refuses an empty question ("Введите вопрос"), a
    /// question without a marked answer text ("Укажите правильный ответ") and texts the
    /// test file cannot hold, with nothing written. Otherwise appends the record; after the
    /// last question seals the test file. Throws FileError when writing fails: the step
    /// stops there (a failed append leaves the work file as it was, a failed sealing is
    /// tried again by the next "Добавить").
    WizardReply Add(const QuestionDraft& draft);

    /// The window is closed: back to the catalogue; the work file keeps what was added.
    WizardReply Close();

    WizardState State() const { return state_; }
    const std::string& TestName() const { return testName_; }
    int QuestionsLeft() const { return questionsLeft_; }
    int QuestionsWritten() const { return questionsWritten_; }
    /// The number of the question being entered (Label8).
    int QuestionNumber() const { return questionsWritten_ + 1; }

    /// The prompt text of a prompt.
    static const char* PromptText(WizardPrompt prompt);

private:
    WizardReply TakeName(std::string name);
    WizardReply TakeCount(const std::string& text);
    WizardReply Seal();

    std::filesystem::path appDir_;
    WizardState state_ = WizardState::Closed;
    std::string testName_;
    int questionsLeft_ = 0;
    int questionsWritten_ = 0;
};

} // namespace core
