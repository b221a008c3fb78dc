/*
 * Splits truncated seconds into clock text: 65.9 becomes 65, then 1 and 5, giving "1:05".
 */
#include "levelmode/ClockLabel.h"

namespace od {

std::string ClockLabel(float seconds) {
    const int whole = static_cast<int>(seconds);
    if (seconds < 60.0f) return std::to_string(whole);
    const int s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace od
