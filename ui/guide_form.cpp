/*
 * Base window behaviour. The first real showing centres the window, and every showing that is not
 * a restore from minimised runs FormShow. A user close runs FormClose unless the program is
 * ending. Both handlers run under Guard.
 */
#include "ui/guide_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace ui {

GuideForm::GuideForm(GuideContext& context) : QWidget(nullptr), ctx_(context) {}

// Hides first, then shows next. A null next only hides.
void GuideForm::HandTo(QWidget* next) {
    hide();
    if (next) {
        next->show();
    }
}

void GuideForm::CenterOnScreen() {
    // Without a primary screen, the window stays where it is.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void GuideForm::showEvent(QShowEvent* event) {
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

void GuideForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!ctx_.ending) {
        Guard([this] { FormClose(); });
    }
}

} // namespace ui
