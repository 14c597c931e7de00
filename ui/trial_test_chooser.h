#pragma once
// The trial test chooser: picking a test starts it in the trial session window.

#include "ui/common/test_chooser.h"

namespace ui {

class TrialTestChooser final : public TestChooser {
    Q_OBJECT
public:
    TrialTestChooser(GuideContext& context, Navigator& navigator);
};

} // namespace ui
