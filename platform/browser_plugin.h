#pragma once
// Finding the browser engine: the WebEngine pane is a plugin next to the program, loaded
// when the first pane is made.

#include "platform/browser_pane.h"

namespace platform {

class Platform;

/// The plugin's file name without the platform's suffix.
inline constexpr const char* kBrowserPluginName = "webengine_browser";

/// Loads the plugin and the engine's libraries, and makes what the first pane needs
/// (the shared OpenGL context), without starting the engine, so that the first pane does
/// not wait for them; the engine still reads its flags at the first pane.
/// A plugin that cannot be loaded is left to the factory, which says so in the pane.
void PreloadBrowserPlugin(const QString& pluginFolder);

/// The question asked before a web link leaves for the user's own browser.
QString WebLinkQuestion(const QUrl& link);

/// Makes WebEngine panes from the plugin in pluginFolder; the plugin is loaded at the first
/// pane. The panes read only files inside guideFolder; a web link the user follows opens in
/// the user's browser through the platform's shell open once the user says yes. When the
/// plugin cannot be loaded, the panes are plain ones with a notice in Russian.
BrowserFactory WebEngineBrowserFactory(const QString& pluginFolder, const QString& guideFolder,
                                       Platform& platform);

} // namespace platform
