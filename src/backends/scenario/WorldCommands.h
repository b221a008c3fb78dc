#pragma once

namespace od::scenario {

// Registers the scenario forms of the vehicle world:
//   expect distance Class.field VALUE TOLERANCE   the horizontal distance between the object of
//                               the component that holds the field (a follow camera) and the
//                               object the field holds (its target) is VALUE within TOLERANCE;
//   hit-vehicle SPEED           drives the player vehicle head-on into a static box (not
//                               "Concrete") at SPEED m/s, then takes the box away again.
void RegisterWorldScenarioCommands();

}  // namespace od::scenario
