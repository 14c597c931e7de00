#pragma once
// The assistant window: materials, trial tests and help.

#include "ui/role_window.h"

namespace ui {

class ContentMenu;

class TForm11 final : public RoleWindow {
    Q_OBJECT
public:
    explicit TForm11(GuideContext& context);

    QPushButton* Button1;    ///< "Пробное тестирование"
    QPushButton* Button2;    ///< "Тестирование"
    QPushButton* Button3;    ///< "Помощь"
    ContentMenu* PopupMenu1; ///< the content menu of the materials tree

    /// One handler for both test buttons: the trial chooser.
    void Button1Click();
    void Button3Click();
};

} // namespace ui
