// The twin of qt_in_core.cpp without the Qt include, built with the same settings: it must
// build, so that the probe's failure can only come from the include.
#include <string>

int noQtProbe() {
    return static_cast<int>(std::string().size());
}
