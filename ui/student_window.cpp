/*
 * Builds the student's role window: trial-test, exam and guide buttons, a resizable 975 by 618
 * window whose panes grow with it, and then the heading and materials.
 */
#include "ui/student_window.h"

#include "ui/common/help_pages.h"

#include <QPushButton>

namespace ui {

StudentWindow::StudentWindow(GuideContext& context, Navigator& navigator)
    : RoleWindow(context, navigator, Screen::Student, "Form6",
                 QStringLiteral("Электронное учебное пособие"), 32) {
    // The order of the AddButton calls sets the left-to-right order of the buttons.
    trialTestsButton_ = AddButton("Button3", QStringLiteral("Пробное тестирование"),
                                  [this] { Leave(Exit::TrialTests); });
    examTestsButton_ =
        AddButton("Button4", QStringLiteral("Тестирование"), [this] { Leave(Exit::ExamTests); });
    guideButton_ = AddButton("Button2", QStringLiteral("Руководство"),
                             [this] { OpenHelpPage(ctx_, HelpPage::User); });
    resize(975, 618);
    LetPanesGrow();

    ReadHeadingAndShowMaterials();
}

} // namespace ui
