#include "platform/webengine_plugin.h"

#include "platform/webengine_pane.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QWebEnginePage>

// The engine shares textures with the widgets through one global OpenGL context. The public
// way to get it, Qt::AA_ShareOpenGLContexts before the application object, makes it at
// start-up and loads the whole OpenGL stack before the login shows (measured with
// bench/compare_startup.sh: the login's first paint 2.8x a bare Qt window instead of 1.24x,
// its memory 2.7x instead of 1.16x). So it is made here, before the engine's first view,
// through Qt's own setter, which Qt GUI exports but declares only in its private headers.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace platform {
namespace {

void ProvideSharedOpenGLContext() {
    if (QOpenGLContext::globalShareContext()) {
        return;
    }
    auto* context = new QOpenGLContext(qApp);
    if (context->create()) {
        qt_gl_set_global_share_context(context);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    } else {
        delete context;
    }
}

} // namespace

void WebEnginePanePlugin::PrepareFirstPane() {
    ProvideSharedOpenGLContext();
    // Starting the engine takes the first pane a tenth of a second: it is done here, while
    // the user types at the login. The page is gone before the program ends, while the
    // engine it started is still there.
    if (!paneMade_ && !warmPage_) {
        warmPage_ = new QWebEnginePage(this);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete warmPage_; });
    }
}

BrowserPane* WebEnginePanePlugin::CreatePane(QWidget* parent, const BrowserReach& reach) {
    ProvideSharedOpenGLContext();
    auto* pane = new WebEnginePane(reach, parent);
    paneMade_ = true;
    delete warmPage_;
    return pane;
}

} // namespace platform
