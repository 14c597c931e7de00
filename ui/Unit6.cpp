/*
 * Student role window with three buttons. The trial and exam buttons each show their chooser
 * window, Form13 or Form7, from here and then hide this window. The guide button opens the user
 * help page without leaving the window.
 */
#include "ui/Unit6.h"

#include "ui/Unit13.h"
#include "ui/Unit7.h"
#include "ui/help_pages.h"

#include <QPushButton>

namespace ui {

TForm6::TForm6(GuideContext& context)
    : RoleWindow(context, "Form6", QStringLiteral("Электронное учебное пособие"), 32) {
    Button3 = AddButton("Button3", QStringLiteral("Пробное тестирование"));
    Button4 = AddButton("Button4", QStringLiteral("Тестирование"));
    Button2 = AddButton("Button2", QStringLiteral("Руководство"));
    connect(Button3, &QPushButton::clicked, this, [this] { Guard([this] { Button3Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { Guard([this] { Button4Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guard([this] { Button2Click(); }); });
    resize(975, 618);
    LetPanesGrow();

    RoleFormCreate();
}

void TForm6::Button3Click() {
    ctx_.forms.Form13->ShowFrom(this);
    hide();
}

void TForm6::Button4Click() {
    ctx_.forms.Form7->ShowFrom(this);
    hide();
}

void TForm6::Button2Click() {
    OpenHelpPage(ctx_, HelpPage::User);
}

} // namespace ui
