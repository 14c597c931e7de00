#include "ui/Unit8.h"

#include "ui/Unit7.h"

namespace ui {

// The four result lines stand at 336 from the left.
TForm8::TForm8(GuideContext& context)
    : SessionWindow(context, "Form8", core::SessionMode::Exam, 336) {}

TestChooser* TForm8::Chooser() const {
    return ctx_.forms.Form7;
}

} // namespace ui
