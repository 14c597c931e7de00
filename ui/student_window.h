#pragma once
// The student window: materials, exam and trial tests, and the user's guide.

#include "ui/common/role_window.h"

namespace ui {

class StudentWindow final : public RoleWindow {
    Q_OBJECT
public:
    StudentWindow(GuideContext& context, Navigator& navigator);

    QPushButton* TrialTestsButton() const { return trialTestsButton_; }
    QPushButton* ExamTestsButton() const { return examTestsButton_; }
    QPushButton* GuideButton() const { return guideButton_; }

private:
    QPushButton* trialTestsButton_; // Button3 "Пробное тестирование"
    QPushButton* examTestsButton_;  // Button4 "Тестирование"
    QPushButton* guideButton_;      // Button2 "Руководство"
};

} // namespace ui
