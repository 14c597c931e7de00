#pragma once
// The teacher's test catalogue: lists, adds, installs and deletes tests.

#include "ui/guide_form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ui {

class TForm4 final : public GuideForm {
    Q_OBJECT
public:
    explicit TForm4(GuideContext& context);

    QLabel* Label1;
    QPushButton* Button1; ///< "Добавить тест"
    QPushButton* Button3; ///< "Добавить из файла"
    QPushButton* Button2; ///< "Удалить тест"
    QListWidget* ListBox1;

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void FormShow() override;
    void FormClose() override;
};

} // namespace ui
