#include "ui/session_window.h"

#include "ui/test_chooser.h"

namespace ui {

SessionWindow::SessionWindow(GuideContext& context, const char* objectName) : GuideForm(context) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(QStringLiteral("Тестирование"));
    setFixedSize(850, 550);
}

void SessionWindow::FormClose() {
    Chooser()->show();
}

} // namespace ui
