/*
 * Builds the teacher window on RoleWindow: three buttons, each click run through Guard, and the
 * materials tree's content menu in teacher mode. Button1 hands over to Form3, Button2 shows Form4
 * and hides this window, and Button3 opens the admin help page. RoleFormCreate runs last, once the
 * buttons and menu exist.
 */
#include "ui/Unit1.h"

#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/help_pages.h"
#include "ui/materials_menu.h"

#include <QPushButton>

namespace ui {

TForm1::TForm1(GuideContext& context)
    : RoleWindow(context, "Form1", QStringLiteral("Управление учебником"), 24) {
    Button1 = AddButton("Button1", QStringLiteral("Редактировать обложку"));
    Button2 = AddButton("Button2", QStringLiteral("Тесты"));
    Button3 = AddButton("Button3", QStringLiteral("Помощь"));
    connect(Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guard([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { Guard([this] { Button3Click(); }); });
    setFixedSize(957, 594);

    // ShellTreeView1 is dereferenced here, so it must already exist when this line runs.
    PopupMenu1 = new ContentMenu(ctx_, *ShellTreeView1, core::ContentWindow::Teacher, this);

    RoleFormCreate();
}

void TForm1::FormShow() {
    ReadHeading();
}

void TForm1::Button1Click() {
    HandTo(ctx_.forms.Form3);
}

void TForm1::Button2Click() {
    ctx_.forms.Form4->show();
    hide();
}

void TForm1::Button3Click() {
    OpenHelpPage(ctx_, HelpPage::Admin);
}

} // namespace ui
