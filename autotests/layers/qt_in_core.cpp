// Compiled with the core library's settings by a test that expects the build to fail:
// the core must not see Qt.
#include <QString>

int qtInCoreProbe() {
    return QString().size();
}
