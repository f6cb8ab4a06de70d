#include "Glyphard/process/ProfileSettings.h"

namespace glyphard {

unsigned PingIntervalMilliseconds(int seconds) {
    constexpr long long kLongestTimer = 0x7FFFFFFF;  // USER_TIMER_MAXIMUM
    if (seconds <= 0) return 0;
    long long ms = static_cast<long long>(seconds) * 1000;
    return static_cast<unsigned>(ms > kLongestTimer ? kLongestTimer : ms);
}

}  // namespace glyphard
