#pragma once
// The time left of a timed exam as the session window shows it.

#include <chrono>
#include <string>

namespace core {

/// "mm:ss", whole seconds rounded up, so that 00:00 shows only when the time is up;
/// the minutes go past 59 for a limit above an hour ("90:00"). Nothing left reads "00:00".
std::string TimeLeftText(std::chrono::milliseconds left);

} // namespace core
