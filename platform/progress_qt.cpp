#include "platform/progress_qt.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

namespace platform {
namespace {

int Clamp(qint64 value) {
    return static_cast<int>(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

} // namespace

QtProgress::QtProgress(const QString& label, bool cancellable)
    : dialog_(std::make_unique<QProgressDialog>(QApplication::activeWindow())) {
    dialog_->setWindowTitle(ApplicationTitle());
    dialog_->setLabelText(label);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    // The dialog is shown by Update, never by its own timer.
    dialog_->setMinimumDuration(std::numeric_limits<int>::max());
    dialog_->setRange(0, 0);
    if (!cancellable) {
        dialog_->setCancelButton(nullptr);
    }
    dialog_->hide();
    started_.start();
}

QtProgress::~QtProgress() {
    dialog_->hide();
}

void QtProgress::SetTotal(qint64 total) {
    total_ = total;
    dialog_->setRange(0, Clamp(total));
}

bool QtProgress::Step() {
    ++done_;
    const qint64 now = started_.elapsed();
    if (now >= kShowDelayMs && now - lastUpdate_ >= kUpdateEveryMs) {
        lastUpdate_ = now;
        Update();
    }
    return !Cancelled();
}

bool QtProgress::Cancelled() const {
    return dialog_->wasCanceled();
}

void QtProgress::Update() {
    if (!dialog_->isVisible()) {
        dialog_->show();
    }
    if (total_ > 0) {
        dialog_->setValue(Clamp(std::min(done_, total_)));
    }
    // Lets the window paint and the cancel button answer; input elsewhere is blocked by
    // the modal dialog.
    QCoreApplication::processEvents();
}

} // namespace platform
