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

namespace ui {

class MaterialsIndex : public QObject {
    Q_OBJECT
public:
    /// The index of a materials folder in its guide's folder below the cache folder.
    MaterialsIndex(std::filesystem::path materialsRoot, std::filesystem::path indexFolder,
                   QObject* parent = nullptr);
    /// Stops the worker between two files and waits for it.
    ~MaterialsIndex() override;

    /// Starts bringing the index up to date in the worker, unless it is at it already.
    void Update();
    /// Update(), the first time it is asked for only.
    void UpdateOnce();
    bool Updating() const { return worker_ != nullptr; }

    /// The best hits for a query in what is indexed so far.
    std::vector<core::SearchHit> Find(const QString& query);

signals:
    /// The worker started or finished an update.
    void updatingChanged(bool updating);
    /// More materials were committed: a search now sees them.
    void committed();

private:
    void OnWorkerFinished();

    std::filesystem::path materialsRoot_;
    std::filesystem::path indexFolder_;
    core::MaterialSearch search_;
    QThread* worker_ = nullptr;
    std::atomic<bool> stop_{false};
    bool started_ = false;
};

} // namespace ui
