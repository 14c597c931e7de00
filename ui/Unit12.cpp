#include "ui/Unit12.h"

#include "ui/Unit13.h"

namespace ui {

// The four result lines stand at 328 from the left.
TForm12::TForm12(GuideContext& context)
    : SessionWindow(context, "Form12", core::SessionMode::Trial, 328) {}

TestChooser* TForm12::Chooser() const {
    return ctx_.forms.Form13;
}

} // namespace ui
