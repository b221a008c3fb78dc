#pragma once

namespace od {

// How a vector given to AddForce is applied over the next simulation step (length h, mass m):
// Force: Δv = F·h/m; Acceleration: Δv = a·h; Impulse: Δv = I/m; VelocityChange: Δv = v.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}  // namespace od
