#pragma once

namespace od::engine {
class Engine;
}
namespace od::desktop {
class DesktopWindow;
}

namespace od::web {

// What the page can see of the game, for its tests and tools: the scene's name in
// Module.odScene and, while the page sets Module.odWatch, the live buttons' rectangles
// (Module.odButtons, by name), the close button of a full-screen ad (Module.odAdClose) in the
// canvas's pixels with a top-left origin, and the player car (Module.odCar: speed in m/s,
// position, heading in degrees). Called once a frame.
void PublishPageState(engine::Engine& engine, const desktop::DesktopWindow& window);

}  // namespace od::web
