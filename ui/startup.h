#pragma once
// Start-up: the twelve windows, created once in their fixed order, each running its
// creation step as it is created. The login window is the only one shown.

#include "ui/guide_context.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace ui {

class GuideWindows {
public:
    /// Creates every window in start-up order and fills context.forms.
    explicit GuideWindows(GuideContext& context);
    /// Destroys the windows in the reverse order.
    ~GuideWindows();

    GuideWindows(const GuideWindows&) = delete;
    GuideWindows& operator=(const GuideWindows&) = delete;

    /// Shows the login window, the main window of the program.
    void ShowLogin();

private:
    template <class Form, class Slot> void Create(Slot& slot);

    GuideContext& context_;
    std::vector<std::unique_ptr<QWidget>> windows_;
};

} // namespace ui
