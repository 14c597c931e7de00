#pragma once
// The login window: the cover texts, and the password that chooses a role.

#include "ui/common/guide_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class LoginWindow final : public GuideWindow {
    Q_OBJECT
public:
    LoginWindow(GuideContext& context, Navigator& navigator);

    QLabel* AnnouncementPanel() const { return announcementPanel_; }
    QLabel* TitlePanel() const { return titlePanel_; }
    QLabel* DisciplinePanel() const { return disciplinePanel_; }
    QLabel* AuthorsPanel() const { return authorsPanel_; }
    QLineEdit* PasswordEdit() const { return passwordEdit_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    QPushButton* EnterButton() const { return enterButton_; }
    QPushButton* RegisterButton() const { return registerButton_; }

protected:
    void FormShow() override;

private:
    /// "Ввод": the role of the typed password opens its window.
    void Enter();
    /// The creation step: the cover texts and the two passwords from the settings file.
    void ReadCover();

    QLabel* announcementPanel_;   // Panel1
    QLabel* titlePanel_;          // Panel2
    QLabel* disciplinePanel_;     // Panel3
    QLabel* authorsPanel_;        // Panel4
    QLineEdit* passwordEdit_;     // Edit1, masked
    QLineEdit* nameEdit_;         // Edit2; nothing reads it
    QPushButton* enterButton_;    // Button1 "Ввод"
    QPushButton* registerButton_; // Button2 "Регистрация"

    // Read once at start-up; a changed password counts from the next start.
    QString teacherPassword_;
    QString assistantPassword_;
};

} // namespace ui
