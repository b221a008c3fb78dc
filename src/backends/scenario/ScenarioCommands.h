#pragma once

namespace od::scenario {

// Every scenario command of the game (core, driving, courses, world; the ad commands come with
// the headless game), for every runner that plays scenarios. Safe to call more than once.
void RegisterAllScenarioCommands();

}  // namespace od::scenario
