/*
 * Loads plugin libraries on demand and defers work until a window's first paint. PluginInstance
 * keeps one QPluginLoader per absolute path in a function-local table, parents each loader to the
 * application object, and logs the loader's error when no instance results. RunAfterFirstPaint
 * creates a filter object owned by the window; the filter fires once, at the first paint event.
 */
#include "platform/plugin_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHash>
#include <QPluginLoader>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtDebug>

namespace platform {
namespace {

class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget* window, int delayMs, std::function<void()> job)
        : QObject(window), delayMs_(delayMs), job_(std::move(job)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removing the filter first means the job is scheduled once, even if more paints
            // arrive before the timer fires.
            watched->removeEventFilter(this);
            QTimer::singleShot(delayMs_, this, [this] {
                job_();
                // The filter deletes itself after the job. If the window dies first, the filter
                // dies with it, and the timer, bound to this object, never fires.
                deleteLater();
            });
        }
        return false;
    }

private:
    int delayMs_;
    std::function<void()> job_;
};

} // namespace

QString PluginPath(const QString& pluginFolder, const char* name) {
    return QDir(pluginFolder).absoluteFilePath(QString::fromLatin1(name));
}

QObject* PluginInstance(const QString& pluginFolder, const char* name) {
    // One loader per file for the application's life: a new loader would read the file's
    // metadata again. The loaders go with the application; the libraries stay loaded.
    static QHash<QString, QPointer<QPluginLoader>> loaders;
    const QString path = PluginPath(pluginFolder, name);
    QPointer<QPluginLoader>& loader = loaders[path];
    // The QPointer turns null if the loader was destroyed, so a fresh loader is made then.
    if (!loader) {
        loader = new QPluginLoader(path, QCoreApplication::instance());
    }
    QObject* plugin = loader->instance();
    if (!plugin) {
        qWarning().noquote() << QStringLiteral("plugin %1: %2").arg(path, loader->errorString());
    }
    return plugin;
}

void RunAfterFirstPaint(QWidget* window, int delayMs, std::function<void()> job) {
    new AfterFirstPaint(window, delayMs, std::move(job));
}

} // namespace platform
