/*
 * Builds the trial chooser as screen TrialChooser, object "Form13".
 */
#include "ui/trial_test_chooser.h"

namespace ui {

TrialTestChooser::TrialTestChooser(GuideContext& context, Navigator& navigator)
    : TestChooser(context, navigator, Screen::TrialChooser, "Form13") {}

} // namespace ui
