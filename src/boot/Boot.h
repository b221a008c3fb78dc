#pragma once

namespace od {

// Registers every component class of the engine and of the game, once per process.
void RegisterEverything();

}  // namespace od
