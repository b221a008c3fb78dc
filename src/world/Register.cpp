/*
 * Binds each world component type to a name in the registry it is given. The name is a literal
 * separate from the type, so renaming a class does not change what it is registered as. The two
 * are spelt alike except for NitroTouchControls, which goes in as "TouchControls".
 */
#include "world/Register.h"

#include "world/FollowTarget.h"
#include "world/ForceValue.h"
#include "world/GetPoints.h"
#include "world/MeshDamage.h"
#include "world/NitroTouchControls.h"
#include "world/Rotator.h"
#include "world/Scenery.h"
#include "world/SmoothFollowArrow.h"
#include "world/SmoothFollowCSharp.h"
#include "world/SmoothFollowCSharpVehicles.h"
#include "world/TrackStart.h"
#include "world/WayPointsCSharp.h"
#include "world/ballonmovement.h"
#include "world/items.h"
#include "world/nos.h"

namespace od {

// A new component needs its header included above and one Add line here.
void RegisterWorld(Registry& registry) {
    registry.Add<GetPoints>("GetPoints");
    registry.Add<items>("items");
    registry.Add<ballonmovement>("ballonmovement");
    registry.Add<ForceValue>("ForceValue");
    // The vehicle package's controls with the nitro: the package leaves the name to the game.
    registry.Add<NitroTouchControls>("TouchControls");
    registry.Add<nos>("nos");
    registry.Add<MeshDamage>("MeshDamage");
    registry.Add<Scenery>("Scenery");
    registry.Add<SmoothFollowCSharp>("SmoothFollowCSharp");
    registry.Add<SmoothFollowArrow>("SmoothFollowArrow");
    registry.Add<SmoothFollowCSharpVehicles>("SmoothFollowCSharpVehicles");
    registry.Add<FollowTarget>("FollowTarget");
    registry.Add<Rotator>("Rotator");
    registry.Add<WayPointsCSharp>("WayPointsCSharp");
    registry.Add<TrackStart>("TrackStart");
}

}  // namespace od
