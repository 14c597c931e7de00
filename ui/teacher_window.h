#pragma once
// The teacher window: materials with their content menu, the cover editor, the test
// catalogue and the teacher's help.

#include "ui/common/role_window.h"

namespace ui {

class ContentMenu;

class TeacherWindow final : public RoleWindow {
    Q_OBJECT
public:
    TeacherWindow(GuideContext& context, Navigator& navigator);

    QPushButton* EditCoverButton() const { return editCoverButton_; }
    QPushButton* TestsButton() const { return testsButton_; }
    QPushButton* HelpButton() const { return helpButton_; }
    QPushButton* ResultsButton() const { return resultsButton_; }
    ContentMenu* Menu() const { return contentMenu_; }

protected:
    /// The heading is read again at every showing: the cover editor may have changed it.
    void FormShow() override;

private:
    QPushButton* editCoverButton_; // Button1 "Редактировать обложку"
    QPushButton* testsButton_;     // Button2 "Тесты"
    QPushButton* resultsButton_;   // "Результаты"
    QPushButton* helpButton_;      // Button3 "Помощь"
    ContentMenu* contentMenu_;     // PopupMenu1
};

} // namespace ui
