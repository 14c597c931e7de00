#include "platform/webengine_plugin.h"

#include "platform/webengine_pane.h"

namespace platform {

BrowserPane* WebEnginePanePlugin::CreatePane(QWidget* parent) {
    return new WebEnginePane(parent);
}

} // namespace platform
