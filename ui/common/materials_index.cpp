/*
 * Wraps the search plugin behind lazy loading. Plugin() loads it once and opens the index folder
 * and searcher. Update starts a single low-priority worker thread that rewrites the index while
 * Find queries the searcher from the window thread. The worker reports commits back through queued
 * calls and its end through QThread::finished, which clears worker_.
 */
#include "ui/common/materials_index.h"

#include "platform/materials_search.h"

#include <QThread>
#include <QTimer>
#include <QtDebug>

namespace ui {

MaterialsIndex::MaterialsIndex(std::filesystem::path materialsRoot,
                               std::filesystem::path guideFolder, std::filesystem::path cacheFolder,
                               QString pluginFolder, QObject* parent)
    : QObject(parent), materialsRoot_(std::move(materialsRoot)),
      guideFolder_(std::move(guideFolder)), cacheFolder_(std::move(cacheFolder)),
      pluginFolder_(std::move(pluginFolder)) {}

MaterialsIndex::~MaterialsIndex() {
    // The plugin reads stop_ through options.stop. Raising it before wait() asks a running update
    // to end rather than index the whole folder.
    stop_ = true;
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

platform::MaterialsSearchPlugin* MaterialsIndex::Plugin() {
    // A failed load is never retried: pluginTried_ stays set, so Available() stays false and Find
    // stays empty for this object's life.
    if (!pluginTried_) {
        pluginTried_ = true;
        plugin_ = platform::LoadMaterialsSearch(pluginFolder_);
        if (plugin_) {
            indexFolder_ = plugin_->IndexFolder(cacheFolder_, guideFolder_);
            searcher_ = plugin_->OpenSearcher(materialsRoot_, indexFolder_);
        }
    }
    return plugin_;
}

bool MaterialsIndex::Available() {
    return Plugin() != nullptr;
}

void MaterialsIndex::UpdateOnce() {
    if (!started_) {
        Update();
    }
}

void MaterialsIndex::UpdateOnceSoon() {
    if (updatePauseMs_ <= 0) {
        UpdateOnce();
    } else if (!started_) {
        // The timer is parented to this, so it does not fire after the index is gone. Several
        // calls before it fires queue several timers, but only the first reaches Update.
        QTimer::singleShot(updatePauseMs_, this, &MaterialsIndex::UpdateOnce);
    }
}

void MaterialsIndex::Update() {
    // started_ is set before the checks, so even a missing plugin counts as the one update
    // UpdateOnce allows.
    started_ = true;
    platform::MaterialsSearchPlugin* plugin = Plugin();
    if (worker_ || !plugin) {
        return;
    }
    stop_ = false;
    worker_ =
        QThread::create([this, plugin] {
            core::IndexUpdateOptions options;
            options.stop = &stop_;
            options.log = [](const std::string& line) {
                qWarning().noquote() << QString::fromStdString(line);
            };
            // Queued to the window thread; dropped when the index is gone by then.
            options.committed = [this] {
                QMetaObject::invokeMethod(
                    this, [this] { emit committed(); }, Qt::QueuedConnection);
            };
            try {
                plugin->UpdateIndex(materialsRoot_, indexFolder_, options);
            } catch (const std::exception& error) {
                // Another copy of the program writing the same index, a full disk, a cache
                // folder that cannot be made: the search works with what there is.
                qWarning().noquote()
                    << QStringLiteral("Поиск: %1").arg(QString::fromStdString(error.what()));
            } catch (...) {
                qWarning().noquote() << QStringLiteral("Поиск: индекс поиска не обновлён");
            }
        });
    connect(worker_, &QThread::finished, this, &MaterialsIndex::OnWorkerFinished);
    worker_->start(QThread::LowPriority);
    emit updatingChanged(true);
}

void MaterialsIndex::OnWorkerFinished() {
    if (!worker_) {
        return;
    }
    worker_->deleteLater();
    worker_ = nullptr;
    emit updatingChanged(false);
}

std::vector<core::SearchHit> MaterialsIndex::Find(const QString& query) {
    if (!Plugin()) {
        return {};
    }
    return searcher_->Find(query.toStdString(), 50);
}

} // namespace ui
