#pragma once
// Loading the program's plugins while the user reads the login.

#include <QString>

class QWidget;

namespace platform {

/// A second after the window's first paint, loads the browser plugin (and makes ready what
/// the first pane needs), the search plugin and the charts plugin, so that neither the
/// login nor the first action after it waits for their libraries.
void PreloadPluginsAfterPaint(QWidget* window, const QString& pluginFolder);

} // namespace platform
