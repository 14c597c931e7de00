#include "ui/common/materials_index.h"

#include "core/search/search_index.h"

#include <QThread>
#include <QtDebug>

namespace ui {

MaterialsIndex::MaterialsIndex(std::filesystem::path materialsRoot,
                               std::filesystem::path indexFolder, QObject* parent)
    : QObject(parent), materialsRoot_(std::move(materialsRoot)),
      indexFolder_(std::move(indexFolder)), search_(materialsRoot_, indexFolder_) {}

MaterialsIndex::~MaterialsIndex() {
    stop_ = true;
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

void MaterialsIndex::UpdateOnce() {
    if (!started_) {
        Update();
    }
}

void MaterialsIndex::Update() {
    started_ = true;
    if (worker_) {
        return;
    }
    stop_ = false;
    worker_ =
        QThread::create([this] {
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
                core::UpdateSearchIndex(materialsRoot_, indexFolder_, options);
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
    return search_.Find(query.toStdString());
}

} // namespace ui
