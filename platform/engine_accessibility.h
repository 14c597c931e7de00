#pragma once
// The browser engine's renderer accessibility: what lets a screen reader read the pages.

#include <QByteArray>

namespace platform {

/// The engine's flag that builds the accessibility tree of every page.
inline constexpr const char* kRendererAccessibilityFlag = "--force-renderer-accessibility";

/// The engine's flags with renderer accessibility added (once).
QByteArray WithRendererAccessibility(const QByteArray& flags);

/// Runs once before the engine starts (it reads its flags and settings only then). When an
/// assistive technology is active, the pages' content is put on the accessibility bus from
/// the first page on; otherwise the engine is told to follow one that becomes active later,
/// which costs nothing while none is.
void PrepareEngineAccessibility();

} // namespace platform
