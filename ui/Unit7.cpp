/*
 * Exam chooser whose session window is Form8.
 */
#include "ui/Unit7.h"

#include "ui/Unit8.h"

namespace ui {

TForm7::TForm7(GuideContext& context) : TestChooser(context, "Form7") {}

QWidget* TForm7::SessionWindow() const {
    return ctx_.forms.Form8;
}

} // namespace ui
