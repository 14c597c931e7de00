/*
 * Builds the assistant window on RoleWindow. Both test buttons open the trial chooser Form13 and
 * hide this window, Button3 opens the admin help page, and the materials tree gets its content
 * menu in assistant mode. RoleFormCreate runs last, after the buttons and menu exist.
 */
#include "ui/Unit11.h"

#include "ui/Unit13.h"
#include "ui/help_pages.h"
#include "ui/materials_menu.h"

#include <QPushButton>

namespace ui {

TForm11::TForm11(GuideContext& context)
    : RoleWindow(context, "Form11", QStringLiteral("Управление учебником"), 32) {
    Button1 = AddButton("Button1", QStringLiteral("Пробное тестирование"));
    Button2 = AddButton("Button2", QStringLiteral("Тестирование"));
    Button3 = AddButton("Button3", QStringLiteral("Помощь"));
    connect(Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { Guard([this] { Button3Click(); }); });
    setFixedSize(957, 629);

    PopupMenu1 = new ContentMenu(ctx_, *ShellTreeView1, core::ContentWindow::Assistant, this);

    RoleFormCreate();
}

void TForm11::Button1Click() {
    // ShowFrom receives this window, so the chooser knows the window it was opened from.
    ctx_.forms.Form13->ShowFrom(this);
    hide();
}

void TForm11::Button3Click() {
    OpenHelpPage(ctx_, HelpPage::Admin);
}

} // namespace ui
