#include "ui/Unit5.h"

#include "ui/Unit4.h"

namespace ui {

TForm5::TForm5(GuideContext& context) : GuideForm(context) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Добавление теста"));
    resize(640, 560);
}

void TForm5::FormClose() {
    ctx_.forms.Form4->show();
}

} // namespace ui
