#include "ui/Unit4.h"

#include "ui/Unit1.h"

namespace ui {

TForm4::TForm4(GuideContext& context) : GuideForm(context) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Тесты"));
    resize(640, 520);
}

void TForm4::FormClose() { ctx_.forms.Form1->show(); }

} // namespace ui
