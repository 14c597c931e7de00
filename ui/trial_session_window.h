#pragma once
// The trial session window: the questions in a random order, each answer judged at once.

#include "ui/common/session_window.h"

namespace ui {

class TrialSessionWindow final : public SessionWindow {
    Q_OBJECT
public:
    TrialSessionWindow(GuideContext& context, Navigator& navigator);
};

} // namespace ui
