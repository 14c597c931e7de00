#pragma once
// The test authoring wizard: asks the test's name and question count on opening, then
// takes the questions one at a time. The rules live in core::AuthoringWizard; the window
// shows what it says.

#include "core/quiz/authoring_wizard.h"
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

    QLabel* questionNumber_;                             // Label8
    QLineEdit* questionEdit_;                            // Edit2
    std::array<QLineEdit*, kAnswerSlots> answerEdits_{}; // Edit3 .. Edit7
    std::array<QCheckBox*, kAnswerSlots> rightMarks_{};  // CheckBox1 .. CheckBox5
    QPushButton* addButton_;                             // Button1 "Добавить"

    core::AuthoringWizard wizard_;
};

} // namespace ui
