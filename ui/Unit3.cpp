/*
 * Cover editor window that loads the seven stored guide lines into its boxes on creation and
 * writes them back as one settings record. FormCreate fills Edit1 to Edit7 from the settings file,
 * and TypedSettings gathers them again. Button1Click saves that record through core::SaveCover
 * before handing over to the teacher window Form1. Button2Click replaces the cover picture apart
 * from the text boxes, and closing the window brings Form1 back.
 */
#include "ui/Unit3.h"

#include "core/settings/cover.h"
#include "core/settings/guide_settings.h"
#include "platform/paths.h"
#include "ui/Unit1.h"
#include "ui/widget_kit.h"

#include <QDir>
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
    // The trailing true gives the two password boxes, Edit5 and Edit6, masked input.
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
    // Captions are named Label1 to Label5 in the order of the texts array, so "Анонс" gets Label1
    // and "Заголовок" Label5; the password captions go on at Label6 and Label7.
    int labelNumber = 1;
    for (const auto& [caption, edit] : texts) {
        const QByteArray name = "Label" + QByteArray::number(labelNumber++);
        layout->addWidget(MakeCaption(this, name.constData(), QString::fromUtf8(caption), edit));
        layout->addWidget(edit);
    }
    layout->addSpacing(12);
    layout->addWidget(Button2);
    layout->addSpacing(12);
    // A two-column form layout puts each password caption beside its box, unlike the stacked texts
    // above.
    auto* passwords = new QFormLayout;
    passwords->addRow(MakeCaption(this, "Label6", QStringLiteral("Пароль преподавателя"), Edit5),
                      Edit5);
    passwords->addRow(MakeCaption(this, "Label7", QStringLiteral("Пароль помощника"), Edit6),
                      Edit6);
    layout->addLayout(passwords);
    layout->addStretch();
    layout->addWidget(Button1);

    // Tab order follows the controls from top to bottom.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit7);
    setTabOrder(Edit7, Button2);
    setTabOrder(Button2, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, Button1);

    connect(Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guard([this] { Button2Click(); }); });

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

core::GuideSettings TForm3::TypedSettings() const {
    core::GuideSettings s;
    s.Announcement = Edit1->text().toStdString();
    s.Title = Edit2->text().toStdString();
    s.Discipline = Edit3->text().toStdString();
    s.Authors = Edit4->text().toStdString();
    s.TeacherPassword = Edit5->text().toStdString();
    s.AssistantPassword = Edit6->text().toStdString();
    s.Header = Edit7->text().toStdString();
    return s;
}

// The order is save, message, then HandTo, so the teacher window is shown only after SaveCover has
// been given the new texts.
void TForm3::Button1Click() {
    core::SaveCover(ctx_.appDir, TypedSettings());
    ctx_.platform.ShowMessage(QStringLiteral("Обложка успешно изменена"));
    // The teacher window reads its heading again as it is shown.
    HandTo(ctx_.forms.Form1);
}

void TForm3::Button2Click() {
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Выберите картинку");
    request.filter = QStringLiteral("Картинки|*.jpg|");
    request.initialFolder = QDir::homePath();
    // PromptOpenFile gives an empty optional on cancel, and then nothing is replaced.
    const auto chosen = ctx_.platform.PromptOpenFile(request);
    if (!chosen) {
        return;
    }
    // No message either way: a picture that could not be copied leaves the old one.
    core::ReplaceCoverPicture(platform::ToPath(*chosen), ctx_.appDir);
}

// Closing by the window frame shows Form1 again, the same place a save leads to.
void TForm3::FormClose() {
    ctx_.forms.Form1->show();
}

} // namespace ui
