#include "platform/webengine_plugin.h"

#include "platform/webengine_pane.h"

#include <QCoreApplication>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
// Qt's own setter of the context that every OpenGL context of the program shares with
// (exported by Qt GUI, declared in its private headers).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace platform {
namespace {

/// The engine shares textures with the widgets through one global OpenGL context. Asking Qt
/// for it at start-up (Qt::AA_ShareOpenGLContexts) loads the whole OpenGL stack before the
/// login shows; it is made here instead, before the engine's first view, as the engine does
/// itself when it is linked into a program.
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

BrowserPane* WebEnginePanePlugin::CreatePane(QWidget* parent) {
    ProvideSharedOpenGLContext();
    return new WebEnginePane(parent);
}

} // namespace platform
