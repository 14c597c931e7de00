#include "platform/webengine_pane.h"

#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace platform {

WebEnginePane::WebEnginePane(QWidget* parent)
    : BrowserPane(parent), view_(new QWebEngineView(this)) {
    view_->setObjectName(QStringLiteral("WebEngineView"));
    // The start page and pages written on Russian systems declare no character set.
    view_->settings()->setDefaultTextEncoding(QStringLiteral("windows-1251"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
        if (observer_) {
            observer_(ok);
        }
    });
}

void WebEnginePane::Navigate(const QString& path) {
    path_ = path;
    view_->load(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString WebEnginePane::CurrentPath() const {
    return path_;
}

void WebEnginePane::SetLoadObserver(std::function<void(bool)> observer) {
    observer_ = std::move(observer);
}

void WebEnginePane::ReadPageText(std::function<void(const QString&)> done) {
    view_->page()->toPlainText(std::move(done));
}

} // namespace platform
