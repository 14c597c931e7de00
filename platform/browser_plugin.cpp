#include "platform/browser_plugin.h"

#include "platform/engine_accessibility.h"
#include "platform/plain_browser.h"

#include <QDir>
#include <QPluginLoader>
#include <QtDebug>

#include <memory>

namespace platform {

BrowserFactory WebEngineBrowserFactory(const QString& folder) {
    auto loader = std::make_shared<QPluginLoader>(
        QDir(folder).absoluteFilePath(QString::fromLatin1(kBrowserPluginName)));
    return [loader](QWidget* parent) -> BrowserPane* {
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
        return plugin->CreatePane(parent);
    };
}

} // namespace platform
