#pragma once
// The test authoring wizard: asks the test's name and question count on opening, then
// takes the questions one at a time. Opened by "Изменить тест", it shows a sealed test's
// questions instead, to walk, change, add, delete and save. The rules live in
// core::AuthoringWizard and core::TestEditor; the window shows what they say.

#include "core/quiz/authoring_wizard.h"
#include "core/quiz/test_editor.h"
#include "ui/common/guide_window.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TestWizard final : public GuideWindow {
    Q_OBJECT
public:
    static constexpr int kAnswerSlots = 5;

    TestWizard(GuideContext& context, Navigator& navigator);

    QLabel* QuestionNumberLabel() const { return questionNumber_; }
    QLineEdit* QuestionEdit() const { return questionEdit_; }
    /// The answer box of slot 1 to 5.
    QLineEdit* AnswerEdit(int slot) const { return answerEdits_[Index(slot)]; }
    /// The "правильный" mark of slot 1 to 5.
    QCheckBox* RightMark(int slot) const { return rightMarks_[Index(slot)]; }
    QPushButton* AddButton() const { return addButton_; }
    QPushButton* PreviousButton() const { return previousButton_; }
    QPushButton* NextButton() const { return nextButton_; }
    QPushButton* NewQuestionButton() const { return newQuestionButton_; }
    QPushButton* DeleteQuestionButton() const { return deleteQuestionButton_; }
    QPushButton* SaveButton() const { return saveButton_; }

    const core::AuthoringWizard& Wizard() const { return wizard_; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    enum class HandOver { Now, Queued };

    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot - 1); }

    /// Does what a wizard step says, asking its prompts until none is left. A step taken
    /// while the window opens hands over to the catalogue once the opening is done: a window
    /// hidden while it is being shown would stay on the screen.
    void Carry(core::WizardReply reply, HandOver handOver);
    core::QuestionDraft Draft() const;
    void ClearFields();
    /// Shows the editing buttons instead of "Добавить", or the other way round.
    void SetEditing(bool editing);
    /// Opens the test for editing; a test that cannot be read is reported and the wizard
    /// leads back to the catalogue.
    void StartEditing(const QString& testName);
    /// Fills the fields with the editor's current question.
    void ShowEdited();
    /// Shows an editor step's refusal, or the question it leads to.
    void Edited(const std::string& refusal);
    void LeaveQueued();

    QLabel* questionNumber_;                             // Label8
    QLineEdit* questionEdit_;                            // Edit2
    std::array<QLineEdit*, kAnswerSlots> answerEdits_{}; // Edit3 .. Edit7
    std::array<QCheckBox*, kAnswerSlots> rightMarks_{};  // CheckBox1 .. CheckBox5
    QPushButton* addButton_;                             // Button1 "Добавить"
    QPushButton* previousButton_;                        // "Назад" (editing)
    QPushButton* nextButton_;                            // "Далее" (editing)
    QPushButton* newQuestionButton_;                     // "Новый вопрос" (editing)
    QPushButton* deleteQuestionButton_;                  // "Удалить вопрос" (editing)
    QPushButton* saveButton_;                            // "Сохранить" (editing)

    core::AuthoringWizard wizard_;
    core::TestEditor editor_;
    bool editing_ = false;
};

} // namespace ui
