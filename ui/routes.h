#pragma once
// The road through the program: for each window and each way of leaving it, the window
// that comes next and how the two trade places.

#include "ui/common/navigator.h"

#include <optional>
#include <span>

namespace ui {

enum class Move {
    ShowThenHide, ///< the next window shows first, then this one goes
    HideThenShow, ///< this window goes first, then the next one shows
    Show,         ///< this window is closing already: the next one shows
    ShowOpener,   ///< a chooser closing: back to the role window that opened it (`to` when
                  ///< none is known)
    EndProgram,   ///< the program ends
};

struct Route {
    Screen from;
    Exit exit;
    Screen to;
    Move move;
};

/// Every route, in the order the program is usually walked.
std::span<const Route> Routes();

/// The route of a window's way out; none for a way the window does not have.
std::optional<Route> FindRoute(Screen from, Exit exit);

} // namespace ui
