#include "platform/browser_plugin.h"

#include "platform/engine_accessibility.h"
#include "platform/plain_browser.h"
#include "platform/platform.h"
#include "platform/plugin_loader.h"

#include <QUrl>

#include <memory>

namespace platform {

void PreloadBrowserPlugin(const QString& pluginFolder) {
    // Set before the libraries load, in case one reads them then; the first pane sets
    // them again, for an assistive technology that came since.
    PrepareEngineAccessibility();
    if (auto* plugin =
            qobject_cast<BrowserPanePlugin*>(PluginInstance(pluginFolder, kBrowserPluginName))) {
        plugin->PrepareFirstPane();
    }
}

QString WebLinkQuestion(const QUrl& link) {
    return QStringLiteral("Ссылка ведёт в интернет:\n%1\n\nОткрыть её в браузере?")
        .arg(link.toDisplayString());
}

BrowserFactory WebEngineBrowserFactory(const QString& pluginFolder, const QString& guideFolder,
                                       Platform& platform) {
    // Whether a pane was made: the library may be loaded long before (PreloadBrowserPlugin).
    auto engineAsked = std::make_shared<bool>(false);
    BrowserReach reach;
    reach.guideFolder = guideFolder;
    reach.openWebLink = [&platform](const QUrl& link) {
        if (platform.AskYesNo(WebLinkQuestion(link))) {
            platform.ShellOpen(link.toString(QUrl::FullyEncoded), QString());
        }
    };
    return [pluginFolder, engineAsked, reach](QWidget* parent) -> BrowserPane* {
        // The engine starts with the first pane and reads its flags then.
        if (!*engineAsked) {
            *engineAsked = true;
            PrepareEngineAccessibility();
        }
        auto* plugin =
            qobject_cast<BrowserPanePlugin*>(PluginInstance(pluginFolder, kBrowserPluginName));
        if (!plugin) {
            return new PlainBrowserPane(parent,
                                        QStringLiteral("Встроенный браузер недоступен: модуль "
                                                       "просмотра страниц не найден."));
        }
        return plugin->CreatePane(parent, reach);
    };
}

} // namespace platform
