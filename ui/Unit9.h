#pragma once
// The registration window: a name and a password that nothing reads; leads back to login.

#include "ui/guide_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TForm9 final : public GuideForm {
    Q_OBJECT
public:
    explicit TForm9(GuideContext& context);

    QLabel* Label4;
    QLabel* Label1;
    QLineEdit* Edit1; ///< name
    QLineEdit* Edit2; ///< password
    QPushButton* Button1;

    void Button1Click();

protected:
    void FormClose() override;
};

} // namespace ui
