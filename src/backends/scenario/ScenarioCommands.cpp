/*
 * Fills the player's shared tables by calling five registration functions in turn; if two of them
 * register the same name, the later call's handler stands.
 */
#include "backends/scenario/ScenarioCommands.h"

#include "backends/scenario/AdsCommands.h"
#include "backends/scenario/CourseCommands.h"
#include "backends/scenario/DrivingCommands.h"
#include "backends/scenario/ScenarioPlayer.h"
#include "backends/scenario/WorldCommands.h"

namespace od::scenario {

void RegisterAllScenarioCommands() {
    RegisterCoreScenarioCommands();
    RegisterDrivingScenarioCommands();
    RegisterCourseScenarioCommands();
    RegisterWorldScenarioCommands();
    RegisterAdsScenarioCommands();
}

}  // namespace od::scenario
