#pragma once
// The trial test chooser: picking a test starts it in the trial session window.

#include "ui/test_chooser.h"

namespace ui {

class TForm13 final : public TestChooser {
    Q_OBJECT
public:
    explicit TForm13(GuideContext& context);

protected:
    QWidget* SessionWindow() const override;
};

} // namespace ui
