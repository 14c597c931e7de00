#include "core/quiz/time_left.h"

#include <cstdio>

namespace core {

std::string TimeLeftText(std::chrono::milliseconds left) {
    const long long seconds =
        left.count() <= 0 ? 0 : (left.count() + 999) / 1000; // a started second still counts
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

} // namespace core
