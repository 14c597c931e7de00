#pragma once
// The default error report: every handler's error ends here.

#include "platform/platform.h"

#include <exception>
#include <utility>

namespace platform {

/// Shows an error text in the default error box, with the full-stop rule applied.
void ReportError(Platform& platform, const QString& message);

/// Runs an event handler; an error it raises ends the handler and is reported, and the
/// program carries on.
template <class Handler> void Guarded(Platform& platform, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        ReportError(platform, QString::fromUtf8(e.what()));
    }
}

} // namespace platform
