#pragma once
// The exam session window: the questions in file order unless the test's options say
// otherwise, the time left when they set a limit, the results at the end.

#include "ui/common/session_window.h"

namespace ui {

class ExamSessionWindow final : public SessionWindow {
    Q_OBJECT
public:
    ExamSessionWindow(GuideContext& context, Navigator& navigator);
};

} // namespace ui
