#include "platform/plugin_preload.h"

#include "platform/bar_chart.h"
#include "platform/browser_plugin.h"
#include "platform/materials_search.h"
#include "platform/plugin_loader.h"

namespace platform {
namespace {

// The pause between the first paint and the loading: the painted window reaches the screen
// first (the X connection is flushed when the event loop next waits), and a person reads
// the login for longer than this before typing.
constexpr int kAfterPaintMs = 1000;

} // namespace

void PreloadPluginsAfterPaint(QWidget* window, const QString& pluginFolder) {
    RunAfterFirstPaint(window, kAfterPaintMs, [pluginFolder] {
        PreloadBrowserPlugin(pluginFolder);
        LoadMaterialsSearch(pluginFolder);
        PluginInstance(pluginFolder, kChartsPluginName);
    });
}

} // namespace platform
