#include "ui/guide_form.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace ui {

GuideForm::GuideForm(GuideContext& context) : QWidget(nullptr), ctx_(context) {}

void GuideForm::HandTo(QWidget* next) {
    hide();
    if (next) {
        next->show();
    }
}

void GuideForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window is not a new showing.
    if (!event->spontaneous()) {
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
