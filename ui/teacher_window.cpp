/*
 * Builds the teacher's role window, with buttons for the cover editor, the test catalogue and the
 * admin help, and a content menu on the materials tree. The heading is read again each time the
 * window shows.
 */
#include "ui/teacher_window.h"

#include "ui/common/content_menu.h"
#include "ui/common/help_pages.h"
#include "ui/common/widget_kit.h"

#include <QPushButton>

namespace ui {

TeacherWindow::TeacherWindow(GuideContext& context, Navigator& navigator)
    : RoleWindow(context, navigator, Screen::Teacher, "Form1",
                 QStringLiteral("Управление учебником"), 24) {
    editCoverButton_ = AddButton("Button1", QStringLiteral("Редактировать обложку"),
                                 [this] { Leave(Exit::CoverEditor); });
    testsButton_ =
        AddButton("Button2", QStringLiteral("Тесты"), [this] { Leave(Exit::TestCatalogue); });
    helpButton_ = AddButton("Button3", QStringLiteral("Помощь"),
                            [this] { OpenHelpPage(ctx_, HelpPage::Admin); });
    SetFixedSizeAtLeast(this, {957, 594});

    // Built after the base constructor has made the tree, for the Teacher content window.
    contentMenu_ = new ContentMenu(ctx_, *MaterialsTree(), core::ContentWindow::Teacher, this);

    ReadHeadingAndShowMaterials();
}

void TeacherWindow::FormShow() {
    // Only the heading is read again; the tree and browser keep their state.
    ReadHeading();
}

} // namespace ui
