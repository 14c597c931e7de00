/*
 * Implements a browser pane with no engine. The constructor puts an optional centred notice in a
 * margin-free layout. Navigate records each path and at once reports success to the load observer.
 * CurrentPath returns the last recorded path.
 */
#include "platform/plain_browser.h"

#include <QLabel>
#include <QVBoxLayout>

namespace platform {

PlainBrowserPane::PlainBrowserPane(QWidget* parent, const QString& notice) : BrowserPane(parent) {
    setObjectName(QStringLiteral("PlainBrowserPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!notice.isEmpty()) {
        auto* label = new QLabel(notice, this);
        // Plain text keeps tag-like characters in the notice from being read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}

void PlainBrowserPane::Navigate(const QString& path) {
    navigations_ << path;
    // Nothing is loaded; a page counts as shown at once.
    if (observer_) {
        observer_(true);
    }
}

QString PlainBrowserPane::CurrentPath() const {
    // Before any navigation this is an empty string.
    return navigations_.isEmpty() ? QString() : navigations_.constLast();
}

void PlainBrowserPane::SetLoadObserver(std::function<void(bool)> observer) {
    observer_ = std::move(observer);
}

void PlainBrowserPane::ReadPageText(std::function<void(const QString&)> done) {
    // There is never page text, so the callback runs at once with an empty string.
    done(QString());
}

BrowserFactory PlainBrowserFactory() {
    return [](QWidget* parent) { return new PlainBrowserPane(parent); };
}

} // namespace platform
