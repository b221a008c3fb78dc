#pragma once

#include <cstdint>

namespace od::Time {

// Game time: scaled by the time scale and capped per frame.
float deltaTime();          // this frame's game delta (s); inside a physics step, the step length
double time();              // game time at the start of this frame (s); inside a step, the step's
float unscaledDeltaTime();  // real time since the previous frame (s), uncapped
double realtimeSinceStartup();  // real time (s), unaffected by the time scale
float timeScale();
// Negative values are ignored; the change takes effect from the next frame.
void SetTimeScale(float scale);
float fixedDeltaTime();  // physics step length (s)
std::uint64_t frameCount();
bool inFixedStep();  // true while step updates and physics notifications run

}  // namespace od::Time
