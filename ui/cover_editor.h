#pragma once
// The cover editor: cover texts, heading, passwords and the cover picture.

#include "core/settings/guide_settings.h"
#include "ui/common/guide_window.h"

class QLineEdit;
class QPushButton;

namespace ui {

class CoverEditor final : public GuideWindow {
    Q_OBJECT
public:
    CoverEditor(GuideContext& context, Navigator& navigator);

    QLineEdit* AnnouncementEdit() const { return announcementEdit_; }
    QLineEdit* TitleEdit() const { return titleEdit_; }
    QLineEdit* DisciplineEdit() const { return disciplineEdit_; }
    QLineEdit* AuthorsEdit() const { return authorsEdit_; }
    QLineEdit* TeacherPasswordEdit() const { return teacherPasswordEdit_; }
    QLineEdit* AssistantPasswordEdit() const { return assistantPasswordEdit_; }
    QLineEdit* HeaderEdit() const { return headerEdit_; }
    QPushButton* SaveButton() const { return saveButton_; }
    QPushButton* PictureButton() const { return pictureButton_; }

private:
    /// The creation step: the seven settings in the boxes, passwords unscrambled.
    void ShowSettings();
    /// "Изменить": the settings file and the start page rewritten, then back.
    void SaveCover();
    /// "Выбрать картинку": a picture chosen replaces the cover picture.
    void ChoosePicture();
    /// The seven boxes as a settings record, passwords as typed.
    core::GuideSettings TypedSettings() const;

    QLineEdit* announcementEdit_;      // Edit1
    QLineEdit* titleEdit_;             // Edit2
    QLineEdit* disciplineEdit_;        // Edit3
    QLineEdit* authorsEdit_;           // Edit4
    QLineEdit* teacherPasswordEdit_;   // Edit5, masked
    QLineEdit* assistantPasswordEdit_; // Edit6, masked
    QLineEdit* headerEdit_;            // Edit7
    QPushButton* saveButton_;          // Button1 "Изменить"
    QPushButton* pictureButton_;       // Button2 "Выбрать картинку"
};

} // namespace ui
