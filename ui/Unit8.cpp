#include "ui/Unit8.h"

#include "ui/Unit7.h"

namespace ui {

TForm8::TForm8(GuideContext& context) : SessionWindow(context, "Form8") {}

TestChooser* TForm8::Chooser() const {
    return ctx_.forms.Form7;
}

} // namespace ui
