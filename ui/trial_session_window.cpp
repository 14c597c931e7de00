#include "ui/trial_session_window.h"

namespace ui {

// The four result lines stand at 328 from the left.
TrialSessionWindow::TrialSessionWindow(GuideContext& context, Navigator& navigator)
    : SessionWindow(context, navigator, Screen::TrialSession, "Form12", core::SessionMode::Trial,
                    328) {}

} // namespace ui
