/*
 * Builds the assistant's role window: three buttons whose handlers leave for another screen or
 * open the admin help page, a minimum size, and a content menu on the materials tree. After these,
 * the heading is read and the materials are shown.
 */
#include "ui/assistant_window.h"

#include "ui/common/content_menu.h"
#include "ui/common/help_pages.h"
#include "ui/common/widget_kit.h"

#include <QPushButton>

namespace ui {

AssistantWindow::AssistantWindow(GuideContext& context, Navigator& navigator)
    : RoleWindow(context, navigator, Screen::Assistant, "Form11",
                 QStringLiteral("Управление учебником"), 32) {
    trialTestsButton_ = AddButton("Button1", QStringLiteral("Пробное тестирование"),
                                  [this] { Leave(Exit::TrialTests); });
    testsButton_ =
        AddButton("Button2", QStringLiteral("Тестирование"), [this] { Leave(Exit::TrialTests); });
    helpButton_ = AddButton("Button3", QStringLiteral("Помощь"),
                            [this] { OpenHelpPage(ctx_, HelpPage::Admin); });
    SetFixedSizeAtLeast(this, {957, 629});

    // The Assistant kind decides the menu's file filters and makes "Добавить программу" add one
    // file instead of copying a folder.
    contentMenu_ = new ContentMenu(ctx_, *MaterialsTree(), core::ContentWindow::Assistant, this);

    ReadHeadingAndShowMaterials();
}

} // namespace ui
