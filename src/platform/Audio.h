#pragma once

namespace od::Audio {

// The global audio pause. While set, every playing sound is held and new sounds start held;
// they all sound once it is cleared. Sources that ignore the pause keep playing. The flag
// survives scene loads.
void SetPaused(bool paused);
bool IsPaused();

}  // namespace od::Audio
