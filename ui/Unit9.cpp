/*
 * Registration window with a name box and a masked password box. Pressing the button or closing
 * the window returns to the login window Form2.
 */
#include "ui/Unit9.h"

#include "ui/Unit2.h"
#include "ui/widget_kit.h"

#include <QVBoxLayout>

namespace ui {

TForm9::TForm9(GuideContext& context) : GuideForm(context) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Регистрация"));
    resize(379, 314);

    Edit1 = MakeEdit(this, "Edit1", QString());
    // A password typed here is still a password: masked like every other one.
    Edit2 = MakeEdit(this, "Edit2", QString(), true);
    Label4 = MakeCaption(this, "Label4", QStringLiteral("ФИО"), Edit1);
    Label1 = MakeCaption(this, "Label1", QStringLiteral("Пароль"), Edit2);
    Button1 = MakeButton(this, "Button1", QStringLiteral("Зарегистрироваться"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(Label4);
    layout->addWidget(Edit1);
    layout->addSpacing(12);
    layout->addWidget(Label1);
    layout->addWidget(Edit2);
    layout->addStretch();
    layout->addWidget(Button1);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
}

// Neither box is read; the press only hands over to Form2.
void TForm9::Button1Click() {
    HandTo(ctx_.forms.Form2);
}

// Closing shows Form2 directly, so the login window comes back however this one is left.
void TForm9::FormClose() {
    ctx_.forms.Form2->show();
}

} // namespace ui
