#pragma once
// The login window: the cover texts and the password that chooses a role.

#include "ui/guide_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TForm2 final : public GuideForm {
    Q_OBJECT
public:
    explicit TForm2(GuideContext& context);

    QLabel* Panel1;
    QLabel* Panel2;
    QLabel* Panel3;
    QLabel* Panel4;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit1; ///< password, masked
    QLineEdit* Edit2; ///< name; nothing reads it
    QPushButton* Button1;
    QPushButton* Button2;

    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void FormCreate();

    // Read once at start-up; a changed password counts from the next start.
    QString teacherPassword_;
    QString assistantPassword_;
};

} // namespace ui
