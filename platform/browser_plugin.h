#pragma once
// Finding the browser engine: the WebEngine pane is a plugin next to the program, loaded
// when the first pane is made.

#include "platform/browser_pane.h"

namespace platform {

/// The plugin's file name without the platform's suffix.
inline constexpr const char* kBrowserPluginName = "webengine_browser";

/// Makes WebEngine panes from the plugin in a folder; the plugin is loaded at the first pane.
/// When it cannot be loaded, the panes are plain ones with a notice in Russian.
BrowserFactory WebEngineBrowserFactory(const QString& folder);

} // namespace platform
