#pragma once
// Base of the twelve windows: a top-level widget that runs FormShow when it is shown and
// FormClose when the user closes it, each under the default error report, and leaves by
// the road the window set knows.

#include "platform/error_report.h"
#include "ui/common/guide_context.h"
#include "ui/common/navigator.h"

#include <QAbstractButton>
#include <QWidget>

namespace ui {

class GuideWindow : public QWidget {
    Q_OBJECT
public:
    GuideWindow(GuideContext& context, Navigator& navigator, Screen screen, const char* objectName);

    Screen WhichScreen() const { return screen_; }

protected:
    /// Runs each time the window is shown, before it is painted.
    virtual void FormShow() {}
    /// Runs when the user closes the window; the window is hidden afterwards. Unless a
    /// window says otherwise, its close box leads where the road says.
    virtual void FormClose() { Leave(Exit::Closed); }

    /// Runs a handler; an error it raises is reported and the program carries on.
    template <class Handler> void Guard(Handler&& handler) {
        platform::Guarded(ctx_.platform, std::forward<Handler>(handler));
    }

    /// Leaves this window by one of its ways; the window set shows what comes next.
    void Leave(Exit exit) { navigator_.Leave(screen_, exit); }
    /// Runs a handler of a button when it is clicked.
    template <class Handler> void OnClick(QAbstractButton* button, Handler handler) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { Guard(handler); });
    }

    /// For a secondary window: Escape closes it as its close box does. A role window never
    /// sets this (closing one ends the program).
    void CloseOnEscape() { closesOnEscape_ = true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    GuideContext& ctx_;
    Navigator& navigator_;

private:
    /// Windows open centred on the screen; afterwards they stay where the user put them.
    void CenterOnScreen();

    Screen screen_;
    bool shownBefore_ = false;
    bool closesOnEscape_ = false;
};

} // namespace ui
