#include "ui/Unit3.h"

#include "settings/guide_settings.h"
#include "ui/Unit1.h"
#include "ui/widget_kit.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace ui {

TForm3::TForm3(GuideContext& context) : GuideForm(context) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Изменение обложки"));
    resize(616, 708);

    Edit1 = MakeEdit(this, "Edit1", QStringLiteral("Edit1"));
    Edit2 = MakeEdit(this, "Edit2", QStringLiteral("Edit1"));
    Edit3 = MakeEdit(this, "Edit3", QStringLiteral("Edit1"));
    Edit4 = MakeEdit(this, "Edit4", QStringLiteral("Edit1"));
    Edit7 = MakeEdit(this, "Edit7", QStringLiteral("Edit1"));
    Edit5 = MakeEdit(this, "Edit5", QStringLiteral("Edit5"), true);
    Edit6 = MakeEdit(this, "Edit6", QStringLiteral("Edit5"), true);
    Button2 = MakeButton(this, "Button2", QStringLiteral("Выбрать картинку"));
    Button1 = MakeButton(this, "Button1", QStringLiteral("Изменить"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    const std::pair<const char*, QLineEdit*> texts[] = {{"Анонс", Edit1},
                                                        {"Название", Edit2},
                                                        {"Дисциплина", Edit3},
                                                        {"Авторы", Edit4},
                                                        {"Заголовок", Edit7}};
    int labelNumber = 1;
    for (const auto& [caption, edit] : texts) {
        const QByteArray name = "Label" + QByteArray::number(labelNumber++);
        layout->addWidget(MakeCaption(this, name.constData(), QString::fromUtf8(caption), edit));
        layout->addWidget(edit);
    }
    layout->addSpacing(12);
    layout->addWidget(Button2);
    layout->addSpacing(12);
    auto* passwords = new QFormLayout;
    passwords->addRow(MakeCaption(this, "Label6", QStringLiteral("Пароль преподавателя"), Edit5),
                      Edit5);
    passwords->addRow(MakeCaption(this, "Label7", QStringLiteral("Пароль помощника"), Edit6),
                      Edit6);
    layout->addLayout(passwords);
    layout->addStretch();
    layout->addWidget(Button1);

    Guard([this] { FormCreate(); });
}

void TForm3::FormCreate() {
    const auto lines = core::LoadGuideSettings(ctx_.SettingsFile(), 7);
    Edit1->setText(QString::fromStdString(lines[0]));
    Edit2->setText(QString::fromStdString(lines[1]));
    Edit3->setText(QString::fromStdString(lines[2]));
    Edit4->setText(QString::fromStdString(lines[3]));
    Edit5->setText(QString::fromStdString(core::ScrambleText(lines[4])));
    Edit6->setText(QString::fromStdString(core::ScrambleText(lines[5])));
    Edit7->setText(QString::fromStdString(lines[6]));
}

void TForm3::FormClose() {
    ctx_.forms.Form1->show();
}

} // namespace ui
