#pragma once

#include <string>

namespace od {

// The run clock as the HUD shows it: whole seconds below a minute ("59"), minutes and two-digit
// seconds from then on ("1:05", "10:00"). Seconds are truncated toward zero.
std::string ClockLabel(float seconds);

}  // namespace od
