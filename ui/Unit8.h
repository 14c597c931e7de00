#pragma once
// The exam session window.

#include "ui/session_window.h"

namespace ui {

class TForm8 final : public SessionWindow {
    Q_OBJECT
public:
    explicit TForm8(GuideContext& context);

protected:
    TestChooser* Chooser() const override;
};

} // namespace ui
