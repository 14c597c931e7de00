#pragma once
// The browser pane on QtWebEngine: the one place that knows the engine.

#include "platform/browser_pane.h"

class QWebEngineView;

namespace platform {

class GuardedPage;

class WebEnginePane final : public BrowserPane {
public:
    WebEnginePane(const BrowserReach& reach, QWidget* parent = nullptr);

    void Navigate(const QString& path) override;
    QString CurrentPath() const override;
    void SetLoadObserver(std::function<void(bool ok)> observer) override;
    void ReadPageText(std::function<void(const QString& text)> done) override;

private:
    QWebEngineView* view_;
    GuardedPage* page_;
    QString path_;
    std::function<void(bool)> observer_;
};

} // namespace platform
