#pragma once
// The registration window: a name and a password that nothing reads; leads back to the
// login.

#include "ui/common/guide_window.h"

class QLineEdit;
class QPushButton;

namespace ui {

class RegistrationWindow final : public GuideWindow {
    Q_OBJECT
public:
    RegistrationWindow(GuideContext& context, Navigator& navigator);

    QLineEdit* NameEdit() const { return nameEdit_; }
    QLineEdit* PasswordEdit() const { return passwordEdit_; }
    QPushButton* RegisterButton() const { return registerButton_; }

private:
    QLineEdit* nameEdit_;         // Edit1
    QLineEdit* passwordEdit_;     // Edit2
    QPushButton* registerButton_; // Button1 "Зарегистрироваться"
};

} // namespace ui
