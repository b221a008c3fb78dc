/*
 * Adds the core, driving, course and world scenario commands in one call; GameLoop registers the
 * ad commands itself when it is constructed.
 */
#include "backends/headless/ScenarioCommands.h"

#include "backends/headless/CourseCommands.h"
#include "backends/headless/DrivingCommands.h"
#include "backends/headless/ScenarioPlayer.h"
#include "backends/headless/WorldCommands.h"

namespace od::headless {

void RegisterAllScenarioCommands() {
    RegisterCoreScenarioCommands();
    RegisterDrivingScenarioCommands();
    RegisterCourseScenarioCommands();
    RegisterWorldScenarioCommands();
}

}  // namespace od::headless
