#pragma once

#include <string>

namespace od::scenario {

// Registers the commands that play a level course:
//   hand-over LEVEL [VEHICLE]   what the front end does on the way into a level run: stores
//                               "Vehicle" (1 unless given), "modeSelect" 1, "Level", and
//                               "UnlockedLevel" 1 when it reads 0, then loads "GamePlay";
//   through-countdown           taps the first-visit information panel's button when it is
//                               shown and waits until the driving controls are shown;
//   drive-course                places the player vehicle inside each shown checkpoint in
//                               turn and then inside the finish, one physics step apart;
//   autodrive [TIMEOUT_SECONDS] drives the course with the on-screen controls until the scene
//                               changes or the timeout (300 s of game time) passes.
void RegisterCourseScenarioCommands();

// The scenario behind --play-level: the hand-over of LEVEL with VEHICLE, the first-visit
// countdown when it comes, the autopilot, then the stored result keys as KEY=VALUE lines. It
// ends in "Game Over", or fails when the run has not ended.
std::string PlayLevelScenario(int level, int vehicle);

}  // namespace od::scenario
