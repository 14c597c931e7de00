#pragma once
// The guide's search index, shared by the three role windows: brought up to date in a
// worker thread, searched from the window thread while the worker writes.

#include "core/search/material_search.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

class QThread;

namespace platform {
class MaterialsSearchPlugin;
class MaterialsSearcher;
} // namespace platform

namespace ui {

class MaterialsIndex : public QObject {
    Q_OBJECT
public:
    /// The index of a guide's materials folder, kept below the cache folder; the search
    /// plugin is loaded from pluginFolder when the index is first updated or searched.
    MaterialsIndex(std::filesystem::path materialsRoot, std::filesystem::path guideFolder,
                   std::filesystem::path cacheFolder, QString pluginFolder,
                   QObject* parent = nullptr);
    /// Stops the worker between two files and waits for it.
    ~MaterialsIndex() override;

    /// Starts bringing the index up to date in the worker, unless it is at it already.
    void Update();
    /// Update(), the first time it is asked for only.
    void UpdateOnce();
    /// UpdateOnce() after the pause set by SetUpdatePause (at once without one): a role
    /// window that has just shown loads its first page meanwhile, without the indexer's
    /// competition for the processor.
    void UpdateOnceSoon();
    void SetUpdatePause(int ms) { updatePauseMs_ = ms; }
    bool Updating() const { return worker_ != nullptr; }
    /// False when the search plugin cannot be loaded: nothing is ever found.
    bool Available();

    /// The best hits for a query in what is indexed so far.
    std::vector<core::SearchHit> Find(const QString& query);

signals:
    /// The worker started or finished an update.
    void updatingChanged(bool updating);
    /// More materials were committed: a search now sees them.
    void committed();

private:
    /// The plugin, the index folder and the searcher, made at the first call.
    platform::MaterialsSearchPlugin* Plugin();
    void OnWorkerFinished();

    std::filesystem::path materialsRoot_;
    std::filesystem::path guideFolder_;
    std::filesystem::path cacheFolder_;
    QString pluginFolder_;
    bool pluginTried_ = false;
    platform::MaterialsSearchPlugin* plugin_ = nullptr;
    std::filesystem::path indexFolder_;
    std::unique_ptr<platform::MaterialsSearcher> searcher_;
    QThread* worker_ = nullptr;
    std::atomic<bool> stop_{false};
    bool started_ = false;
    int updatePauseMs_ = 0;
};

} // namespace ui
