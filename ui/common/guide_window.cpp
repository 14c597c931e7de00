/*
 * Gives the windows their common behaviour. The first programmatic show centres the window, and
 * every programmatic show runs FormShow under Guard. A close runs FormClose unless the program is
 * ending, and Escape closes windows that asked for it.
 */
#include "ui/common/guide_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

namespace ui {

GuideWindow::GuideWindow(GuideContext& context, Navigator& navigator, Screen screen,
                         const char* objectName)
    : QWidget(nullptr), ctx_(context), navigator_(navigator), screen_(screen) {
    setObjectName(QLatin1String(objectName));
}

void GuideWindow::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    QRect frame = frameGeometry();
    // Centring the frame rather than the client area counts the title bar, and availableGeometry
    // leaves out the taskbar.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void GuideWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window is not a new showing.
    if (!event->spontaneous()) {
        if (!shownBefore_) {
            shownBefore_ = true;
            CenterOnScreen();
        }
        Guard([this] { FormShow(); });
    }
}

void GuideWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted before FormClose runs, so a handler cannot keep the window open. While
    // ending, the handlers are skipped so no navigation starts.
    event->accept();
    if (!ctx_.ending) {
        Guard([this] { FormClose(); });
    }
}

void GuideWindow::keyPressEvent(QKeyEvent* event) {
    if (closesOnEscape_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ui
