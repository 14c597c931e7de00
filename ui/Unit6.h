#pragma once
// The student window: materials, exam and trial tests, and the user's guide.

#include "ui/role_window.h"

namespace ui {

class TForm6 final : public RoleWindow {
    Q_OBJECT
public:
    explicit TForm6(GuideContext& context);

    QPushButton* Button3; ///< "Пробное тестирование"
    QPushButton* Button4; ///< "Тестирование"
    QPushButton* Button2; ///< "Руководство"

    void Button3Click();
    void Button4Click();
    void Button2Click();
};

} // namespace ui
