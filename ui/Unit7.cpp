#include "ui/Unit7.h"

namespace ui {

TForm7::TForm7(GuideContext& context) : TestChooser(context, "Form7") {}

} // namespace ui
