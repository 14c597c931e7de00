#include "platform/engine_accessibility.h"

#include <QAccessible>
#include <QList>

namespace platform {

QByteArray WithRendererAccessibility(const QByteArray& flags) {
    const QByteArray flag(kRendererAccessibilityFlag);
    if (flags.split(' ').contains(flag)) {
        return flags;
    }
    return flags.trimmed().isEmpty() ? flag : flags.trimmed() + ' ' + flag;
}

void PrepareEngineAccessibility() {
    // Qt's bridge to the accessibility bus counts as active when the desktop's screen
    // reader (or any assistive technology) is switched on there.
    if (QAccessible::isActive()) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                WithRendererAccessibility(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
    }
    // On Linux the engine ignores assistive technologies unless told to watch for them; once
    // told, it switches renderer accessibility on and off as one becomes active or goes.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")) {
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    }
}

} // namespace platform
