#include "ui/exam_session_window.h"

namespace ui {

// The four result lines stand at 336 from the left.
ExamSessionWindow::ExamSessionWindow(GuideContext& context, Navigator& navigator)
    : SessionWindow(context, navigator, Screen::ExamSession, "Form8", core::SessionMode::Exam,
                    336) {}

} // namespace ui
