#pragma once
// The teacher window: materials, the cover editor, the test catalogue and help.

#include "ui/role_window.h"

namespace ui {

class ContentMenu;

class TForm1 final : public RoleWindow {
    Q_OBJECT
public:
    explicit TForm1(GuideContext& context);

    QPushButton* Button1;    ///< "Редактировать обложку"
    QPushButton* Button2;    ///< "Тесты"
    QPushButton* Button3;    ///< "Помощь"
    ContentMenu* PopupMenu1; ///< the content menu of the materials tree

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void FormShow() override;
};

} // namespace ui
