#pragma once
// The assistant window: materials with their content menu, trial tests and help.

#include "ui/common/role_window.h"

namespace ui {

class ContentMenu;

class AssistantWindow final : public RoleWindow {
    Q_OBJECT
public:
    AssistantWindow(GuideContext& context, Navigator& navigator);

    QPushButton* TrialTestsButton() const { return trialTestsButton_; }
    QPushButton* TestsButton() const { return testsButton_; }
    QPushButton* HelpButton() const { return helpButton_; }
    QPushButton* ResultsButton() const { return resultsButton_; }
    ContentMenu* Menu() const { return contentMenu_; }

private:
    QPushButton* trialTestsButton_; // Button1 "Пробное тестирование"
    QPushButton* testsButton_;      // Button2 "Тестирование": trial tests as well
    QPushButton* resultsButton_;    // "Результаты"
    QPushButton* helpButton_;       // Button3 "Помощь"
    ContentMenu* contentMenu_;      // PopupMenu1
};

} // namespace ui
