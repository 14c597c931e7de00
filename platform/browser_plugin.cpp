#include "platform/browser_plugin.h"

#include "platform/engine_accessibility.h"
#include "platform/plain_browser.h"
#include "platform/platform.h"

#include <QDir>
#include <QEvent>
#include <QPluginLoader>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtDebug>

#include <memory>

namespace platform {
namespace {

QString PluginPath(const QString& pluginFolder) {
    return QDir(pluginFolder).absoluteFilePath(QString::fromLatin1(kBrowserPluginName));
}

// The pause between the first paint and the job: the painted window reaches the screen
// first (the X connection is flushed when the event loop next waits), and a person reads
// the login for longer than this before typing.
constexpr int kAfterPaintMs = 1000;

/// Runs a job once, a moment after a window's first paint.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> job)
        : QObject(window), job_(std::move(job)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(kAfterPaintMs, this, [this] {
                job_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> job_;
};

} // namespace

void PreloadBrowserPlugin(const QString& pluginFolder) {
    // Set before the libraries load, in case one reads them then; the first pane sets
    // them again, for an assistive technology that came since.
    PrepareEngineAccessibility();
    // Loaders of one file share the library and its one plugin object: the factory's
    // loader finds both made. The library stays loaded when this loader goes.
    QPluginLoader loader(PluginPath(pluginFolder));
    if (auto* plugin = qobject_cast<BrowserPanePlugin*>(loader.instance())) {
        plugin->PrepareFirstPane();
    }
}

void PreloadBrowserPluginAfterPaint(QWidget* window, const QString& pluginFolder) {
    new AfterFirstPaint(window, [pluginFolder] { PreloadBrowserPlugin(pluginFolder); });
}

QString WebLinkQuestion(const QUrl& link) {
    return QStringLiteral("Ссылка ведёт в интернет:\n%1\n\nОткрыть её в браузере?")
        .arg(link.toDisplayString());
}

BrowserFactory WebEngineBrowserFactory(const QString& pluginFolder, const QString& guideFolder,
                                       Platform& platform) {
    auto loader = std::make_shared<QPluginLoader>(PluginPath(pluginFolder));
    // Whether a pane was made: the library may be loaded long before (PreloadBrowserPlugin).
    auto engineAsked = std::make_shared<bool>(false);
    BrowserReach reach;
    reach.guideFolder = guideFolder;
    reach.openWebLink = [&platform](const QUrl& link) {
        if (platform.AskYesNo(WebLinkQuestion(link))) {
            platform.ShellOpen(link.toString(QUrl::FullyEncoded), QString());
        }
    };
    return [loader, engineAsked, reach](QWidget* parent) -> BrowserPane* {
        // The engine starts with the first pane and reads its flags then.
        if (!*engineAsked) {
            *engineAsked = true;
            PrepareEngineAccessibility();
        }
        // instance() loads the library once; later calls return the same object.
        auto* plugin = qobject_cast<BrowserPanePlugin*>(loader->instance());
        if (!plugin) {
            qWarning() << "browser plugin:" << loader->errorString();
            return new PlainBrowserPane(parent,
                                        QStringLiteral("Встроенный браузер недоступен: модуль "
                                                       "просмотра страниц не найден."));
        }
        return plugin->CreatePane(parent, reach);
    };
}

} // namespace platform
