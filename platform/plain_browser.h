#pragma once
// A browser pane without an engine: it shows a notice (or nothing) and remembers where it was
// sent. Window tests use it, and the program falls back to it when the engine is missing.

#include "platform/browser_pane.h"

#include <QStringList>

class QLabel;

namespace platform {

class PlainBrowserPane final : public BrowserPane {
public:
    explicit PlainBrowserPane(QWidget* parent = nullptr, const QString& notice = QString());

    void Navigate(const QString& path) override;
    QString CurrentPath() const override;
    void SetLoadObserver(std::function<void(bool ok)> observer) override;
    void ReadPageText(std::function<void(const QString& text)> done) override;

    /// Every path navigated to, in order.
    const QStringList& Navigations() const { return navigations_; }

private:
    QStringList navigations_;
    std::function<void(bool)> observer_;
};

/// Makes plain panes without a notice.
BrowserFactory PlainBrowserFactory();

} // namespace platform
