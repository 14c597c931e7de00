/*
 * Builds the login window. Four panels show the guide's texts, and two edits take the name and the
 * password. FormCreate fills the panels and keeps both role passwords from the guide's settings.
 * Button1Click, reached by the button or by Enter in the password box, picks a role from the typed
 * password and opens that role's window. Registration goes to Form9, and closing the login ends
 * the program.
 */
#include "ui/Unit2.h"

#include "core/settings/guide_settings.h"
#include "core/settings/select_role.h"
#include "ui/Unit1.h"
#include "ui/Unit11.h"
#include "ui/Unit6.h"
#include "ui/Unit9.h"
#include "ui/widget_kit.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace ui {

TForm2::TForm2(GuideContext& context) : GuideForm(context) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Электронное учебное пособие"));
    resize(467, 672);

    Panel1 = MakePanel(this, "Panel1", QStringLiteral("Panel1"));
    // All four panels start with the text Panel1, which FormCreate then replaces from the
    // settings.
    Panel2 = MakePanel(this, "Panel2", QStringLiteral("Panel1"));
    Panel3 = MakePanel(this, "Panel3", QStringLiteral("Panel1"));
    Panel4 = MakePanel(this, "Panel4", QStringLiteral("Panel1"));
    Edit1 = MakeEdit(this, "Edit1", QString(), true);
    Edit2 = MakeEdit(this, "Edit2", QString());
    Label2 = MakeCaption(this, "Label2", QStringLiteral("Дисциплина"));
    Label3 = MakeCaption(this, "Label3", QStringLiteral("Авторы"));
    Label4 = MakeCaption(this, "Label4", QStringLiteral("ФИО"), Edit2);
    Label1 = MakeCaption(this, "Label1", QStringLiteral("Пароль"), Edit1);
    Button1 = MakeButton(this, "Button1", QStringLiteral("Ввод"));
    Button2 = MakeButton(this, "Button2", QStringLiteral("Регистрация"));
    Panel1->setAccessibleName(QStringLiteral("Анонс"));
    Panel2->setAccessibleName(QStringLiteral("Название"));
    // The discipline and authors panels take their accessible names from the captions above them.
    Panel3->setAccessibleName(Label2->text());
    Panel4->setAccessibleName(Label3->text());
    Panel1->setMinimumHeight(110);
    Panel2->setMinimumHeight(150);
    Panel3->setMinimumHeight(60);
    Panel4->setMinimumHeight(60);

    auto* fields = new QGridLayout;
    fields->addWidget(Label4, 0, 0);
    fields->addWidget(Label1, 0, 1);
    fields->addWidget(Edit2, 1, 0);
    fields->addWidget(Edit1, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    // The stretch factors 3, 4, 2 and 2 share spare height among the panels in that ratio, on top
    // of their minimum heights.
    layout->addWidget(Panel1, 3);
    layout->addWidget(Panel2, 4);
    layout->addWidget(Label2);
    layout->addWidget(Panel3, 2);
    layout->addWidget(Label3);
    layout->addWidget(Panel4, 2);
    layout->addSpacing(8);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addWidget(Button1);
    layout->addWidget(Button2);

    // Tab order is Button1, then password, then name, then Button2.
    setTabOrder(Button1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button2);

    connect(Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guard([this] { Button2Click(); }); });
    // Enter in the password box does what "Ввод" does.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Guard([this] { Button1Click(); }); });

    // Reads the settings during construction, guarded like the click handlers, so the panels hold
    // the guide's texts before the login is first shown.
    Guard([this] { FormCreate(); });
}

void TForm2::FormCreate() {
    // Asks for six lines and indexes 0 to 5: four panel texts, then the teacher and the assistant
    // password.
    const auto lines = core::LoadGuideSettings(ctx_.SettingsFile(), 6);
    Panel1->setText(QString::fromStdString(lines[0]));
    Panel2->setText(QString::fromStdString(lines[1]));
    Panel3->setText(QString::fromStdString(lines[2]));
    Panel4->setText(QString::fromStdString(lines[3]));
    // Both stored passwords pass through core::ScrambleText and are handed to SelectRole only in
    // that form.
    teacherPassword_ = QString::fromStdString(core::ScrambleText(lines[4]));
    assistantPassword_ = QString::fromStdString(core::ScrambleText(lines[5]));
}

void TForm2::FormShow() {
    // Focus starts in the password box, so a user can type and press Enter at once.
    Edit1->setFocus();
}

void TForm2::Button1Click() {
    // The windows it leads to are created just after the login appears.
    if (!ctx_.AllWindowsCreated()) {
        return;
    }
    // The role comes from the typed password alone; the name box plays no part here. Teacher shows
    // Form1 and hides the login, while assistant and student go through HandTo.
    const auto role = core::SelectRole(Edit1->text().toStdString(), teacherPassword_.toStdString(),
                                       assistantPassword_.toStdString());
    switch (role) {
    case core::Role::Teacher:
        ctx_.forms.Form1->show();
        hide();
        break;
    case core::Role::Assistant:
        HandTo(ctx_.forms.Form11);
        break;
    case core::Role::Student:
        HandTo(ctx_.forms.Form6);
        break;
    }
}

void TForm2::Button2Click() {
    // The click does nothing until every window exists, the same precondition as Button1Click.
    if (ctx_.AllWindowsCreated()) {
        HandTo(ctx_.forms.Form9);
    }
}

void TForm2::FormClose() {
    // Closing the login window ends the whole program.
    ctx_.EndProgram();
}

} // namespace ui
