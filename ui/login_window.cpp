/*
 * Builds the login screen: four cover panels and the name and password fields, filled at creation
 * from the first six lines of the settings file. "Ввод" and Enter in the password box match the
 * typed password against the two stored ones and leave for the teacher, assistant or student
 * window, and "Регистрация" leaves for registration. Both buttons do nothing until the navigator
 * reports every window created.
 */
#include "ui/login_window.h"

#include "core/settings/guide_settings.h"
#include "core/settings/select_role.h"
#include "ui/common/widget_kit.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace ui {

LoginWindow::LoginWindow(GuideContext& context, Navigator& navigator)
    : GuideWindow(context, navigator, Screen::Login, "Form2") {
    setWindowTitle(QStringLiteral("Электронное учебное пособие"));
    resize(467, 672);

    announcementPanel_ = MakePanel(this, "Panel1", QStringLiteral("Panel1"));
    titlePanel_ = MakePanel(this, "Panel2", QStringLiteral("Panel1"));
    disciplinePanel_ = MakePanel(this, "Panel3", QStringLiteral("Panel1"));
    authorsPanel_ = MakePanel(this, "Panel4", QStringLiteral("Panel1"));
    // Edit1 is the masked password field (the trailing true) and Edit2 the plain name field.
    passwordEdit_ = MakeEdit(this, "Edit1", QString(), true);
    nameEdit_ = MakeEdit(this, "Edit2", QString());
    QLabel* disciplineCaption = MakeCaption(this, "Label2", QStringLiteral("Дисциплина"));
    QLabel* authorsCaption = MakeCaption(this, "Label3", QStringLiteral("Авторы"));
    QLabel* nameCaption = MakeCaption(this, "Label4", QStringLiteral("ФИО"), nameEdit_);
    QLabel* passwordCaption = MakeCaption(this, "Label1", QStringLiteral("Пароль"), passwordEdit_);
    enterButton_ = MakeButton(this, "Button1", QStringLiteral("Ввод"));
    registerButton_ = MakeButton(this, "Button2", QStringLiteral("Регистрация"));
    // A screen reader says the cover text a panel shows (its name) and then what it is.
    announcementPanel_->setAccessibleDescription(QStringLiteral("Анонс"));
    titlePanel_->setAccessibleDescription(QStringLiteral("Название"));
    disciplinePanel_->setAccessibleDescription(disciplineCaption->text());
    authorsPanel_->setAccessibleDescription(authorsCaption->text());
    // The minimum heights keep the panels readable when the window shrinks; the stretch factors
    // below share any extra height 3:4:2:2 between them.
    announcementPanel_->setMinimumHeight(110);
    titlePanel_->setMinimumHeight(150);
    disciplinePanel_->setMinimumHeight(60);
    authorsPanel_->setMinimumHeight(60);

    // Captions sit in row 0 above their boxes in row 1: name in column 0, password in column 1.
    auto* fields = new QGridLayout;
    fields->addWidget(nameCaption, 0, 0);
    fields->addWidget(passwordCaption, 0, 1);
    fields->addWidget(nameEdit_, 1, 0);
    fields->addWidget(passwordEdit_, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(announcementPanel_, 3);
    layout->addWidget(titlePanel_, 4);
    layout->addWidget(disciplineCaption);
    layout->addWidget(disciplinePanel_, 2);
    layout->addWidget(authorsCaption);
    layout->addWidget(authorsPanel_, 2);
    layout->addSpacing(8);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addWidget(enterButton_);
    layout->addWidget(registerButton_);

    // Tab runs from "Ввод" to the password, then the name, then "Регистрация", instead of the
    // creation order.
    setTabOrder(enterButton_, passwordEdit_);
    setTabOrder(passwordEdit_, nameEdit_);
    setTabOrder(nameEdit_, registerButton_);

    OnClick(enterButton_, [this] { Enter(); });
    OnClick(registerButton_, [this] {
        // The windows it leads to are created just after the login appears.
        if (navigator_.AllWindowsCreated()) {
            Leave(Exit::Registration);
        }
    });
    // Enter in the password box does what "Ввод" does.
    connect(passwordEdit_, &QLineEdit::returnPressed, this, [this] { Guard([this] { Enter(); }); });

    // ReadCover runs through Guard like the Enter key handler, so an error while reading the
    // settings goes the same way as one raised by Enter.
    Guard([this] { ReadCover(); });
}

void LoginWindow::ReadCover() {
    // Asks for six lines and reads indices 0 to 5: four cover texts, then the teacher and
    // assistant passwords, which pass through ScrambleText before being kept.
    const auto lines = core::LoadGuideSettings(ctx_.SettingsFile(), 6);
    announcementPanel_->setText(FromUtf8(lines[0]));
    titlePanel_->setText(FromUtf8(lines[1]));
    disciplinePanel_->setText(FromUtf8(lines[2]));
    authorsPanel_->setText(FromUtf8(lines[3]));
    teacherPassword_ = FromUtf8(core::ScrambleText(lines[4]));
    assistantPassword_ = FromUtf8(core::ScrambleText(lines[5]));
}

void LoginWindow::FormShow() {
    // Focus starts in the password box, so typing a password and pressing Enter is enough to log
    // in.
    passwordEdit_->setFocus();
}

void LoginWindow::Enter() {
    // Before every window exists there is nowhere to go, so both the key and the button are
    // ignored.
    if (!navigator_.AllWindowsCreated()) {
        return;
    }
    // The typed text and both stored passwords go to SelectRole as std::string, and each of its
    // three roles leads to its own exit.
    const auto role =
        core::SelectRole(passwordEdit_->text().toStdString(), teacherPassword_.toStdString(),
                         assistantPassword_.toStdString());
    switch (role) {
    case core::Role::Teacher:
        Leave(Exit::TeacherPassword);
        break;
    case core::Role::Assistant:
        Leave(Exit::AssistantPassword);
        break;
    case core::Role::Student:
        Leave(Exit::StudentPassword);
        break;
    }
}

} // namespace ui
