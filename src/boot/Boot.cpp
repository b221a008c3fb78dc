/*
 * Fills the global component registry by running each module's registration function, the engine's
 * first and then the game's, with the vehicle package held back to the end.
 */
#include "boot/Boot.h"

#include "ads/Register.h"
#include "engine/audio/Register.h"
#include "engine/fx/Register.h"
#include "engine/mesh/Register.h"
#include "engine/physics/Register.h"
#include "engine/scene/RegisterScene.h"
#include "engine/ui/Register.h"
#include "engine/vehicle/Register.h"
#include "freemode/Register.h"
#include "frontend/Register.h"
#include "levelmode/Register.h"
#include "platform/Registry.h"
#include "world/Register.h"

namespace od {

void RegisterEverything() {
    static bool done = false;
    if (done) return;
    // Set before the registrations start, so a later call, even one made while they run, returns
    // at once and registers nothing twice. Nothing resets the flag.
    done = true;
    Registry& r = Registry::Global();
    engine::RegisterSceneComponents(r);
    engine::RegisterUiComponents(r);
    engine::RegisterAudioComponents(r);
    engine::RegisterFxComponents(r);
    engine::RegisterPhysicsComponents(r);
    engine::RegisterMeshComponents(r);
    RegisterFrontend(r);
    RegisterLevelmode(r);
    RegisterWorld(r);
    RegisterFreemode(r);
    RegisterAds(r);
    // Last: the package's plain TouchControls only when the game has not registered its own.
    engine::RegisterVehicleComponents(r);
}

}  // namespace od
