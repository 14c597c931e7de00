/*
 * Stands in for a BrowserPane whose real engine the factory makes on the first show. Until then it
 * keeps the requested path and load observer, and it hands both to the engine when that engine is
 * made. Afterwards each call also goes straight to the engine.
 */
#include "platform/lazy_browser.h"

#include <QVBoxLayout>

namespace platform {

LazyBrowserPane::LazyBrowserPane(BrowserFactory factory, QWidget* parent)
    : BrowserPane(parent), factory_(std::move(factory)) {
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the engine fill the whole pane once it is added.
    layout->setContentsMargins(0, 0, 0, 0);
}

void LazyBrowserPane::Navigate(const QString& path) {
    // Kept even after the engine exists, so CurrentPath reports the last requested path.
    path_ = path;
    if (engine_) {
        engine_->Navigate(path);
    }
}

QString LazyBrowserPane::CurrentPath() const {
    return path_;
}

void LazyBrowserPane::SetLoadObserver(std::function<void(bool)> observer) {
    observer_ = std::move(observer);
    if (engine_) {
        engine_->SetLoadObserver(observer_);
    }
}

void LazyBrowserPane::ReadPageText(std::function<void(const QString&)> done) {
    if (engine_) {
        engine_->ReadPageText(std::move(done));
    } else {
        // Without an engine there is no page, so done runs at once with empty text.
        done(QString());
    }
}

void LazyBrowserPane::showEvent(QShowEvent* event) {
    BrowserPane::showEvent(event);
    // The engine is made once. With a null factory it is never made.
    if (engine_ || !factory_) {
        return;
    }
    engine_ = factory_(this);
    layout()->addWidget(engine_);
    // The observer is set before navigating so that the first load is reported.
    if (observer_) {
        engine_->SetLoadObserver(observer_);
    }
    if (!path_.isEmpty()) {
        engine_->Navigate(path_);
    }
}

} // namespace platform
