#pragma once
// The test authoring wizard: asks the test's name and question count on opening, then
// takes the questions one at a time. The rules live in core::AuthoringWizard; the window
// shows what it says.

#include "core/quiz/authoring_wizard.h"
#include "ui/guide_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TForm5 final : public GuideForm {
    Q_OBJECT
public:
    explicit TForm5(GuideContext& context);

    QLabel* Label1; ///< "Вопрос №"
    QLabel* Label8; ///< the number of the question being entered
    QLabel* Label2;
    QLineEdit* Edit2; ///< the question
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* Edit3; ///< answer slots 1 to 5
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QCheckBox* CheckBox1; ///< "правильный" marks of slots 1 to 5
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QPushButton* Button1; ///< "Добавить"

    void Button1Click();

    const core::AuthoringWizard& Wizard() const { return wizard_; }

    /// A wizard that leads back to the catalogue while it opens leaves once it is shown:
    /// a window hidden while it is being shown would stay on the screen.
    void setVisible(bool visible) override;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    /// Does what a wizard step says, asking its prompts until none is left.
    void Carry(core::WizardReply reply);
    core::QuestionDraft Draft() const;
    void ClearFields();

    core::AuthoringWizard wizard_;
    bool opening_ = false;
    bool leaveWhenShown_ = false;
};

} // namespace ui
