#include "platform/plugin_loader.h"

#include <QDir>
#include <QEvent>
#include <QHash>
#include <QPluginLoader>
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
            watched->removeEventFilter(this);
            QTimer::singleShot(delayMs_, this, [this] {
                job_();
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
    // One loader per file for the program's life: a new loader would read the file's
    // metadata again, and the library is never unloaded anyway.
    static QHash<QString, QPluginLoader*> loaders;
    const QString path = PluginPath(pluginFolder, name);
    QPluginLoader*& loader = loaders[path];
    if (!loader) {
        loader = new QPluginLoader(path);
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
