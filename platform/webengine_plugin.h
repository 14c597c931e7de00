#pragma once
// The plugin that hands out WebEngine panes (loaded by WebEngineBrowserFactory).

#include "platform/browser_pane.h"

#include <QObject>
#include <QPointer>

class QWebEnginePage;

namespace platform {

class WebEnginePanePlugin final : public QObject, public BrowserPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID StudyGuideBrowserPanePlugin_iid)
    Q_INTERFACES(platform::BrowserPanePlugin)
public:
    BrowserPane* CreatePane(QWidget* parent, const BrowserReach& reach) override;
    /// The shared OpenGL context, and the engine started.
    void PrepareFirstPane() override;

private:
    /// A page that never loads anything: it starts the engine (its context, profile and
    /// helper process) before the first pane, and goes once that pane is made.
    QPointer<QWebEnginePage> warmPage_;
    bool paneMade_ = false;
};

} // namespace platform
