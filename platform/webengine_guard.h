#pragma once
// The fence around the engine: lesson pages are often saved from the web, scripts
// included, so a page may read nothing outside the guide folder and send nothing out.

#include "platform/browser_pane.h"
#include "platform/guide_bounds.h"

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

namespace platform {

/// Lets a page fetch only files inside the guide folder (pictures, styles, scripts, frames);
/// any other request, to another file or to the network, is blocked.
class GuideRequestsOnly final : public QWebEngineUrlRequestInterceptor {
public:
    GuideRequestsOnly(GuideBounds bounds, QObject* parent);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    GuideBounds bounds_;
};

/// A page that goes only to files inside the guide folder. A web link the user clicks is
/// handed on (after this navigation has been refused); any other navigation is refused.
class GuardedPage final : public QWebEnginePage {
public:
    GuardedPage(const BrowserReach& reach, QObject* parent);

    /// The next navigation to a data URL is the pane's own text (QWebEnginePage::setHtml).
    void ExpectOwnText() { ownTextPending_ = true; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void OnNewWindowRequested(QWebEngineNewWindowRequest& request);
    /// Asks about the link once the engine's call has returned: a modal question inside
    /// the engine's own call would run the event loop under it.
    void HandOnWebLink(const QUrl& url);

    GuideBounds bounds_;
    std::function<void(const QUrl&)> openWebLink_;
    bool ownTextPending_ = false;
    bool questionPending_ = false;
};

} // namespace platform
