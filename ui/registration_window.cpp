#include "ui/registration_window.h"

#include "ui/common/widget_kit.h"

#include <QVBoxLayout>

namespace ui {

RegistrationWindow::RegistrationWindow(GuideContext& context, Navigator& navigator)
    : GuideWindow(context, navigator, Screen::Registration, "Form9") {
    setWindowTitle(QStringLiteral("Регистрация"));
    CloseOnEscape();
    resize(379, 314);

    nameEdit_ = MakeEdit(this, "Edit1", QString());
    // A password typed here is still a password: masked like every other one.
    passwordEdit_ = MakeEdit(this, "Edit2", QString(), true);
    QLabel* nameCaption = MakeCaption(this, "Label4", QStringLiteral("ФИО"), nameEdit_);
    QLabel* passwordCaption = MakeCaption(this, "Label1", QStringLiteral("Пароль"), passwordEdit_);
    registerButton_ = MakeButton(this, "Button1", QStringLiteral("Зарегистрироваться"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(nameCaption);
    layout->addWidget(nameEdit_);
    layout->addSpacing(12);
    layout->addWidget(passwordCaption);
    layout->addWidget(passwordEdit_);
    layout->addStretch();
    layout->addWidget(registerButton_);

    setTabOrder(nameEdit_, passwordEdit_);
    setTabOrder(passwordEdit_, registerButton_);
    // Nothing typed here is read: the button only leads back.
    OnClick(registerButton_, [this] { Leave(Exit::Done); });
}

} // namespace ui
