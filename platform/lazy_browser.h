#pragma once
// The browser pane a window holds: the real pane is made when this one is first shown, so
// that the engine costs nothing until a window with a browser appears. A navigation made
// before that is remembered and carried out then.

#include "platform/browser_pane.h"

namespace platform {

class LazyBrowserPane final : public BrowserPane {
public:
    LazyBrowserPane(BrowserFactory factory, QWidget* parent = nullptr);

    void Navigate(const QString& path) override;
    QString CurrentPath() const override;
    void SetLoadObserver(std::function<void(bool ok)> observer) override;
    void ReadPageText(std::function<void(const QString& text)> done) override;

    /// The real pane; null until this one has been shown.
    BrowserPane* Engine() const { return engine_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    BrowserFactory factory_;
    BrowserPane* engine_ = nullptr;
    QString path_;
    std::function<void(bool)> observer_;
};

} // namespace platform
