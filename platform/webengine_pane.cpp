#include "platform/webengine_pane.h"

#include "core/materials/page_charset.h"
#include "core/text/cp1251.h"
#include "platform/webengine_guard.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace platform {

WebEnginePane::WebEnginePane(const BrowserReach& reach, QWidget* parent)
    : BrowserPane(parent), view_(new QWebEngineView(this)), page_(new GuardedPage(reach, view_)) {
    view_->setObjectName(QStringLiteral("WebEngineView"));
    view_->setPage(page_);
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

namespace {

// A page given to the view as text travels as a data URL, which the engine limits to 2 MB.
constexpr qint64 kLargestPageAsText = 1536 * 1024;

/// The text of a local web page that names no character set, read as Windows-1251; nothing
/// for any other file. The engine's own guess would override the default encoding and read
/// short Russian pages as something else.
std::optional<QString> UndeclaredPageText(const QFileInfo& file) {
    const QString suffix = file.suffix();
    if (suffix != QLatin1String("html") && suffix != QLatin1String("htm")) {
        return std::nullopt;
    }
    QFile page(file.absoluteFilePath());
    // Only a regular file: opening a FIFO named like a page would wait for a writer.
    if (!file.isFile() || file.size() > kLargestPageAsText || !page.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = page.readAll();
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (core::DeclaresCharset(view)) {
        return std::nullopt;
    }
    return QString::fromStdString(core::Cp1251ToUtf8(view));
}

} // namespace

void WebEnginePane::Navigate(const QString& path) {
    path_ = path;
    const QFileInfo file(path);
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    if (const auto text = UndeclaredPageText(file)) {
        // The page's own folder stays its base, so its pictures and links work.
        page_->ExpectOwnText();
        view_->setHtml(*text, url);
        return;
    }
    view_->load(url);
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
