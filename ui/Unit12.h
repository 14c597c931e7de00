#pragma once
// The trial session window.

#include "ui/session_window.h"

namespace ui {

class TForm12 final : public SessionWindow {
    Q_OBJECT
public:
    explicit TForm12(GuideContext& context);

protected:
    TestChooser* Chooser() const override;
};

} // namespace ui
