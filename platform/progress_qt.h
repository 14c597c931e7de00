#pragma once
// The progress window on Qt: a QProgressDialog that appears only after a short delay,
// so quick work shows nothing, and that keeps the window answering while it is up.

#include "platform/platform.h"

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;

namespace platform {

class QtProgress final : public Progress {
public:
    QtProgress(const QString& label, bool cancellable);
    ~QtProgress() override;

    void SetTotal(qint64 total) override;
    bool Step() override;
    bool Cancelled() const override;

    /// The dialog, shown or not yet (tests look at it).
    QProgressDialog* Dialog() const { return dialog_.get(); }

    /// Work that ends within this time shows no window.
    static constexpr qint64 kShowDelayMs = 400;
    /// The window is brought up to date at most this often.
    static constexpr qint64 kUpdateEveryMs = 50;

private:
    void Update();

    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer started_;
    qint64 lastUpdate_ = -kUpdateEveryMs;
    qint64 total_ = 0;
    qint64 done_ = 0;
};

} // namespace platform
