/*
 * Ties the TestChooser base to Form12, the trial session window.
 */
#include "ui/Unit13.h"

#include "ui/Unit12.h"

namespace ui {

TForm13::TForm13(GuideContext& context) : TestChooser(context, "Form13") {}

QWidget* TForm13::SessionWindow() const {
    return ctx_.forms.Form12;
}

} // namespace ui
