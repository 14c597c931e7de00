#include "platform/webengine_guard.h"

#include "core/materials/open_material.h"

#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

namespace platform {
namespace {

/// Schemes that carry no file and reach no network: the page's own inline parts.
bool IsInlineScheme(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
           scheme == QLatin1String("about");
}

} // namespace

GuideRequestsOnly::GuideRequestsOnly(GuideBounds bounds, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), bounds_(std::move(bounds)) {}

void GuideRequestsOnly::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (IsInlineScheme(url)) {
        return;
    }
    // A page shows the guide's files (its pictures, styles, scripts, frames), but its
    // scripts read none: XMLHttpRequest and fetch would reach the guide's passwords.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeXhr ||
        !bounds_.HoldsUrl(url)) {
        info.block(true);
    }
}

GuardedPage::GuardedPage(const BrowserReach& reach, QObject* parent)
    : QWebEnginePage(parent), bounds_(reach.guideFolder), openWebLink_(reach.openWebLink) {
    QWebEngineSettings* settings = this->settings();
    // A local page loads the guide's files it shows (its pictures need this); what it may
    // not reach, and that its scripts read no file, the request guard decides. No network;
    // its scripts still run, as interactive lessons need.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    setUrlRequestInterceptor(new GuideRequestsOnly(bounds_, this));
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { OnNewWindowRequested(request); });
}

bool GuardedPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (url.scheme() == QLatin1String("data") && isMainFrame && ownTextPending_) {
        ownTextPending_ = false;
        return true;
    }
    // A frame shows a page of the guide, never another file of it: the pages' scripts
    // reach into their frames, and the guide's passwords sit beside the lessons.
    if (!isMainFrame && url.isLocalFile() &&
        !core::IsBrowserPage(url.toLocalFile().toStdString())) {
        return false;
    }
    if (bounds_.HoldsUrl(url)) {
        return true;
    }
    if (!isMainFrame && url.scheme() == QLatin1String("about")) {
        return true; // an empty or inline frame
    }
    if (isMainFrame && type == NavigationTypeLinkClicked && IsWebLink(url)) {
        HandOnWebLink(url);
    }
    return false;
}

void GuardedPage::OnNewWindowRequested(QWebEngineNewWindowRequest& request) {
    const QUrl url = request.requestedUrl();
    if (!request.isUserInitiated()) {
        return;
    }
    if (IsWebLink(url)) {
        HandOnWebLink(url);
    } else if (bounds_.HoldsUrl(url)) {
        load(url); // a lesson's own page meant for a new window opens here
    }
}

void GuardedPage::HandOnWebLink(const QUrl& url) {
    if (questionPending_ || !openWebLink_) {
        return;
    }
    questionPending_ = true;
    QTimer::singleShot(0, this, [this, url] {
        openWebLink_(url);
        questionPending_ = false;
    });
}

} // namespace platform
