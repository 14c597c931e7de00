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
    enum class Creation {
        All,       ///< every window now
        LoginFirst ///< the login now, the rest by CreateRest() once the login is up
    };

    /// Creates the windows in start-up order and fills context.forms.
    explicit GuideWindows(GuideContext& context, Creation creation = Creation::All);
    /// Destroys the windows in the reverse order.
    ~GuideWindows();

    GuideWindows(const GuideWindows&) = delete;
    GuideWindows& operator=(const GuideWindows&) = delete;

    /// Shows the login window, the main window of the program.
    void ShowLogin();
    /// Creates the windows after the login, in their order; does nothing once they exist.
    /// The program runs it right after the login is on screen, so the login appears
    /// without waiting for the other eleven windows.
    void CreateRest();

private:
    template <class Form, class Slot> void Create(Slot& slot);

    GuideContext& context_;
    std::vector<std::unique_ptr<QWidget>> windows_;
};

} // namespace ui
