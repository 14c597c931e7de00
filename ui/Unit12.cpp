#include "ui/Unit12.h"

#include "ui/Unit13.h"

namespace ui {

TForm12::TForm12(GuideContext& context) : SessionWindow(context, "Form12") {}

TestChooser* TForm12::Chooser() const {
    return ctx_.forms.Form13;
}

} // namespace ui
