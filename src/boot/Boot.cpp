#include "boot/Boot.h"

#include "ads/Register.h"
#include "engine/scene/RegisterScene.h"
#include "platform/Registry.h"

namespace od {

void RegisterEverything() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::Global();
    engine::RegisterSceneComponents(r);
    RegisterAds(r);
}

}  // namespace od
