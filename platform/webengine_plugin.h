#pragma once
// The plugin that hands out WebEngine panes (loaded by WebEngineBrowserFactory).

#include "platform/browser_pane.h"

#include <QObject>

namespace platform {

class WebEnginePanePlugin final : public QObject, public BrowserPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID StudyGuideBrowserPanePlugin_iid)
    Q_INTERFACES(platform::BrowserPanePlugin)
public:
    BrowserPane* CreatePane(QWidget* parent, const BrowserReach& reach) override;
    /// The shared OpenGL context.
    void PrepareFirstPane() override;
};

} // namespace platform
