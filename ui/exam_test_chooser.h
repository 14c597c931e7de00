#pragma once
// The exam test chooser: picking a test starts it in the exam session window.

#include "ui/common/test_chooser.h"

namespace ui {

class ExamTestChooser final : public TestChooser {
    Q_OBJECT
public:
    ExamTestChooser(GuideContext& context, Navigator& navigator);
};

} // namespace ui
