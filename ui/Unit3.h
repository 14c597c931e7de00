#pragma once
// The cover editor: cover texts, heading, passwords and the cover picture.

#include "core/settings/guide_settings.h"
#include "ui/guide_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TForm3 final : public GuideForm {
    Q_OBJECT
public:
    explicit TForm3(GuideContext& context);

    QLineEdit* Edit1;     ///< Announcement
    QLineEdit* Edit2;     ///< Title
    QLineEdit* Edit3;     ///< Discipline
    QLineEdit* Edit4;     ///< Authors
    QLineEdit* Edit5;     ///< teacher password, masked
    QLineEdit* Edit6;     ///< assistant password, masked
    QLineEdit* Edit7;     ///< Header
    QPushButton* Button1; ///< "Изменить"
    QPushButton* Button2; ///< "Выбрать картинку"

    void Button1Click();
    void Button2Click();

protected:
    void FormClose() override;

private:
    void FormCreate();
    /// The seven boxes as a settings record, passwords as typed.
    core::GuideSettings TypedSettings() const;
};

} // namespace ui
