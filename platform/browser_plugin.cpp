#include "platform/browser_plugin.h"

#include "platform/engine_accessibility.h"
#include "platform/plain_browser.h"
#include "platform/platform.h"

#include <QDir>
#include <QPluginLoader>
#include <QtDebug>

#include <memory>

namespace platform {

QString WebLinkQuestion(const QUrl& link) {
    return QStringLiteral("Ссылка ведёт в интернет:\n%1\n\nОткрыть её в браузере?")
        .arg(link.toDisplayString());
}

BrowserFactory WebEngineBrowserFactory(const QString& pluginFolder, const QString& guideFolder,
                                       Platform& platform) {
    auto loader = std::make_shared<QPluginLoader>(
        QDir(pluginFolder).absoluteFilePath(QString::fromLatin1(kBrowserPluginName)));
    BrowserReach reach;
    reach.guideFolder = guideFolder;
    reach.openWebLink = [&platform](const QUrl& link) {
        if (platform.AskYesNo(WebLinkQuestion(link))) {
            platform.ShellOpen(link.toString(QUrl::FullyEncoded), QString());
        }
    };
    return [loader, reach](QWidget* parent) -> BrowserPane* {
        // The engine starts with the first pane and reads its flags then.
        if (!loader->isLoaded()) {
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
