/*
 * Edits the guide's cover settings. On creation ShowSettings loads the settings file into seven
 * boxes. "Изменить" gathers them with TypedSettings, passes them to core::SaveCover and leaves
 * with Exit::Done. The picture button copies a chosen picture in through
 * core::ReplaceCoverPicture. The settings are loaded only in the constructor; this class adds no
 * reload on showing.
 */
#include "ui/cover_editor.h"

#include "core/settings/cover.h"
#include "platform/paths.h"
#include "ui/common/widget_kit.h"

#include <QDir>
#include <QFormLayout>
#include <QVBoxLayout>

namespace ui {

CoverEditor::CoverEditor(GuideContext& context, Navigator& navigator)
    : GuideWindow(context, navigator, Screen::CoverEditor, "Form3") {
    setWindowTitle(QStringLiteral("Изменение обложки"));
    CloseOnEscape();
    resize(616, 708);

    // ShowSettings replaces these first texts at the end of the constructor, but only when loading
    // succeeds.
    announcementEdit_ = MakeEdit(this, "Edit1", QStringLiteral("Edit1"));
    titleEdit_ = MakeEdit(this, "Edit2", QStringLiteral("Edit1"));
    disciplineEdit_ = MakeEdit(this, "Edit3", QStringLiteral("Edit1"));
    authorsEdit_ = MakeEdit(this, "Edit4", QStringLiteral("Edit1"));
    headerEdit_ = MakeEdit(this, "Edit7", QStringLiteral("Edit1"));
    teacherPasswordEdit_ = MakeEdit(this, "Edit5", QStringLiteral("Edit5"), true);
    assistantPasswordEdit_ = MakeEdit(this, "Edit6", QStringLiteral("Edit5"), true);
    pictureButton_ = MakeButton(this, "Button2", QStringLiteral("Выбрать картинку"));
    saveButton_ = MakeButton(this, "Button1", QStringLiteral("Изменить"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    // The five plain boxes each get a caption above them, named Label1 to Label5 in this order, so
    // the third, "Дисциплина", becomes Label3. The password captions take Label6 and Label7.
    const std::pair<const char*, QLineEdit*> texts[] = {{"Анонс", announcementEdit_},
                                                        {"Название", titleEdit_},
                                                        {"Дисциплина", disciplineEdit_},
                                                        {"Авторы", authorsEdit_},
                                                        {"Заголовок", headerEdit_}};
    int labelNumber = 1;
    for (const auto& [caption, edit] : texts) {
        const QByteArray name = "Label" + QByteArray::number(labelNumber++);
        layout->addWidget(MakeCaption(this, name.constData(), QString::fromUtf8(caption), edit));
        layout->addWidget(edit);
    }
    layout->addSpacing(12);
    layout->addWidget(pictureButton_);
    layout->addSpacing(12);
    auto* passwords = new QFormLayout;
    passwords->addRow(
        MakeCaption(this, "Label6", QStringLiteral("Пароль преподавателя"), teacherPasswordEdit_),
        teacherPasswordEdit_);
    passwords->addRow(
        MakeCaption(this, "Label7", QStringLiteral("Пароль помощника"), assistantPasswordEdit_),
        assistantPasswordEdit_);
    layout->addLayout(passwords);
    layout->addStretch();
    layout->addWidget(saveButton_);

    // Tab order follows the controls from top to bottom.
    QWidget* const tabOrder[] = {
        announcementEdit_, titleEdit_,           disciplineEdit_,        authorsEdit_, headerEdit_,
        pictureButton_,    teacherPasswordEdit_, assistantPasswordEdit_, saveButton_};
    // Each step links one control to the next, so the nine controls make eight setTabOrder calls.
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    }

    OnClick(saveButton_, [this] { SaveCover(); });
    OnClick(pictureButton_, [this] { ChoosePicture(); });

    // Guarded so that an unreadable settings file is reported and the window is still built, its
    // boxes keeping their first texts.
    Guard([this] { ShowSettings(); });
}

void CoverEditor::ShowSettings() {
    const core::GuideSettings s = core::LoadGuideSettings(ctx_.SettingsFile());
    announcementEdit_->setText(FromUtf8(s.Announcement));
    titleEdit_->setText(FromUtf8(s.Title));
    disciplineEdit_->setText(FromUtf8(s.Discipline));
    authorsEdit_->setText(FromUtf8(s.Authors));
    teacherPasswordEdit_->setText(FromUtf8(s.TeacherPassword));
    assistantPasswordEdit_->setText(FromUtf8(s.AssistantPassword));
    headerEdit_->setText(FromUtf8(s.Header));
}

core::GuideSettings CoverEditor::TypedSettings() const {
    core::GuideSettings s;
    // toStdString gives UTF-8, the encoding FromUtf8 reads back in ShowSettings.
    s.Announcement = announcementEdit_->text().toStdString();
    s.Title = titleEdit_->text().toStdString();
    s.Discipline = disciplineEdit_->text().toStdString();
    s.Authors = authorsEdit_->text().toStdString();
    s.TeacherPassword = teacherPasswordEdit_->text().toStdString();
    s.AssistantPassword = assistantPasswordEdit_->text().toStdString();
    s.Header = headerEdit_->text().toStdString();
    return s;
}

void CoverEditor::SaveCover() {
    // An exception from core::SaveCover skips the success message and Leave, so the window stays
    // open with the typed text.
    core::SaveCover(ctx_.appDir, TypedSettings());
    ctx_.platform.ShowMessage(QStringLiteral("Обложка успешно изменена"));
    // The teacher window reads its heading again as it is shown.
    Leave(Exit::Done);
}

void CoverEditor::ChoosePicture() {
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Выберите картинку");
    // The filter offers only .jpg files.
    request.filter = QStringLiteral("Картинки|*.jpg|");
    // The dialog starts in the user's home folder.
    request.initialFolder = QDir::homePath();
    const auto chosen = ctx_.platform.PromptOpenFile(request);
    // A cancelled dialog leaves the cover picture as it is.
    if (!chosen) {
        return;
    }
    // No message either way: a picture that could not be copied leaves the old one.
    core::ReplaceCoverPicture(platform::ToPath(*chosen), ctx_.appDir);
}

} // namespace ui
