#pragma once
// The exam test chooser: picking a test starts it in the exam session window.

#include "ui/test_chooser.h"

namespace ui {

class TForm7 final : public TestChooser {
    Q_OBJECT
public:
    explicit TForm7(GuideContext& context);

protected:
    QWidget* SessionWindow() const override;
};

} // namespace ui
