#pragma once
// Base of the twelve windows: a top-level widget that runs FormShow when it is shown
// and FormClose when the user closes it, each under the default error report.

#include "platform/error_report.h"
#include "ui/guide_context.h"

#include <QWidget>

namespace ui {

class GuideForm : public QWidget {
    Q_OBJECT
public:
    explicit GuideForm(GuideContext& context);

protected:
    /// Runs each time the window is shown, before it is painted.
    virtual void FormShow() {}
    /// Runs when the user closes the window; the window is hidden afterwards.
    virtual void FormClose() {}

    /// Runs a handler; an error it raises is reported and the program carries on.
    template <class Handler> void Guard(Handler&& handler) {
        platform::Guarded(ctx_.platform, std::forward<Handler>(handler));
    }

    /// Hides this window and shows another (the usual way between screens).
    void HandTo(QWidget* next);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    GuideContext& ctx_;

private:
    /// Windows open centred on the screen; afterwards they stay where the user put them.
    void CenterOnScreen();
    bool shownBefore_ = false;
};

} // namespace ui
