/*
 * Enters the front end's component types in the registry it is given, thirteen in all, each under
 * a text name. RegisterFrontend makes the calls one after another and keeps nothing itself; the
 * registry holds the result.
 */
#include "frontend/Register.h"

#include "frontend/ConsentDialog.h"
#include "frontend/Levelselection.h"
#include "frontend/MainMenu.h"
#include "frontend/MouseOrbitScript.h"
#include "frontend/Multires.h"
#include "frontend/MultiresolutionObject.h"
#include "frontend/ScrollRectSnap.h"
#include "frontend/SettingsMenu.h"
#include "frontend/SplashController.h"
#include "frontend/VehicleSelection.h"
#include "frontend/lerpcamera.h"
#include "frontend/loading.h"
#include "frontend/rotatecamera.h"

namespace od {

// Each text repeats its class name letter for letter, small initials included, as with "loading"
// and "rotatecamera"; a rename has to decide about both.
void RegisterFrontend(Registry& registry) {
    registry.Add<MainMenu>("MainMenu");
    registry.Add<VehicleSelection>("VehicleSelection");
    registry.Add<Levelselection>("Levelselection");
    registry.Add<SplashController>("SplashController");
    registry.Add<ConsentDialog>("ConsentDialog");
    registry.Add<SettingsMenu>("SettingsMenu");
    registry.Add<loading>("loading");
    registry.Add<Multires>("Multires");
    registry.Add<MultiresolutionObject>("MultiresolutionObject");
    registry.Add<ScrollRectSnap>("ScrollRectSnap");
    registry.Add<MouseOrbitScript>("MouseOrbitScript");
    registry.Add<rotatecamera>("rotatecamera");
    registry.Add<lerpcamera>("lerpcamera");
}

}  // namespace od
