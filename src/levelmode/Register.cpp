/*
 * Adds the level-mode components to a registry, each under a text name that equals its class name.
 */
#include "levelmode/Register.h"

#include "levelmode/CourseMessages.h"
#include "levelmode/FinalGameOver.h"
#include "levelmode/GhostCar.h"
#include "levelmode/HudCameraScript.h"
#include "levelmode/LookAtCheckPoint.h"
#include "levelmode/NextPosition.h"
#include "levelmode/Speedometer.h"
#include "levelmode/Timer.h"
#include "levelmode/checkp.h"

namespace od {

void RegisterLevelmode(Registry& registry) {
    // The name is a separate string, so renaming a class does not change it; a new component needs
    // its header above and a line here.
    registry.Add<HudCameraScript>("HudCameraScript");
    registry.Add<LookAtCheckPoint>("LookAtCheckPoint");
    registry.Add<NextPosition>("NextPosition");
    registry.Add<checkp>("checkp");
    registry.Add<FinalGameOver>("FinalGameOver");
    registry.Add<Timer>("Timer");
    registry.Add<GhostCar>("GhostCar");
    registry.Add<Speedometer>("Speedometer");
    registry.Add<CourseMessages>("CourseMessages");
}

}  // namespace od
