#pragma once
// The embedded browser as the windows see it. The real pane runs QtWebEngine and lives in a
// plugin of its own, so that nothing of the engine is loaded before a pane is first shown.

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace platform {

/// A pane that shows local web pages and web archives. Header only, without Q_OBJECT: the
/// plugin implements it without linking this library.
class BrowserPane : public QWidget {
public:
    explicit BrowserPane(QWidget* parent = nullptr) : QWidget(parent) {}
    ~BrowserPane() override = default;

    /// Shows the local file at a full path; a missing file shows the engine's own error page.
    virtual void Navigate(const QString& path) = 0;
    /// The path last navigated to; empty before the first navigation.
    virtual QString CurrentPath() const = 0;
    /// Called with the outcome each time a page has finished loading.
    virtual void SetLoadObserver(std::function<void(bool ok)> observer) = 0;
    /// Hands the text of the page now shown to done, later or at once; empty without a page.
    virtual void ReadPageText(std::function<void(const QString& text)> done) = 0;
};

/// What a pane may reach. Local pages read only files inside the guide folder; a web link
/// (http, https) the user follows goes to openWebLink, which asks and hands it to the
/// user's own browser; every other scheme is refused.
struct BrowserReach {
    QString guideFolder;
    std::function<void(const QUrl& link)> openWebLink;
};

/// Makes a pane inside a parent widget.
using BrowserFactory = std::function<BrowserPane*(QWidget* parent)>;

/// What the browser plugin offers: its panes.
class BrowserPanePlugin {
public:
    virtual ~BrowserPanePlugin() = default;
    virtual BrowserPane* CreatePane(QWidget* parent, const BrowserReach& reach) = 0;
    /// Makes ready what the first pane needs, without starting the engine.
    virtual void PrepareFirstPane() = 0;
};

} // namespace platform

#define StudyGuideBrowserPanePlugin_iid "StudyGuide.BrowserPanePlugin/3"
Q_DECLARE_INTERFACE(platform::BrowserPanePlugin, StudyGuideBrowserPanePlugin_iid)
