#include "ui/Unit13.h"

namespace ui {

TForm13::TForm13(GuideContext& context) : TestChooser(context, "Form13") {}

} // namespace ui
