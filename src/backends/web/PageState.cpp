/*
 * Copies game state into properties of the page's Module object, where JavaScript can read it.
 * PublishPageState sets the scene name on each call, but gathers the buttons, the ad's close
 * button and the player vehicle only while Module.odWatch is set, then hands them over as one JSON
 * text.
 */
#include "backends/web/PageState.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "backends/desktop/AdScreen.h"
#include "backends/desktop/DesktopWindow.h"
#include "engine/adsim/AdSimulation.h"
#include "engine/host/Engine.h"
#include "engine/ui/UiLayout.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"

namespace {

EM_JS(int, PageWatches, (), { return Module.odWatch ? 1 : 0; });

EM_JS(void, SetPageScene, (const char* name), { Module.odScene = UTF8ToString(name); });

EM_JS(void, SetPageView, (const char* json), { Object.assign(Module, JSON.parse(UTF8ToString(json))); });

// Flips y from a bottom origin to a top one: with a height of 600, a rectangle at y 20 and 50 high
// starts at 600 - 20 - 50 = 530.
nlohmann::json Pixels(od::Rect r, od::Vector2 size) {
    return {r.x, size.y - r.y - r.height, r.width, r.height};
}

}  // namespace

namespace od::web {

void PublishPageState(engine::Engine& engine, const desktop::DesktopWindow& window) {
    SetPageScene(engine.scenes().activeSceneName().c_str());
    if (!PageWatches()) return;
    const Vector2 size = window.drawableSize();
    nlohmann::json buttons = nlohmann::json::object();
    engine.world().Visit(false, [&](SceneObject& o) {
        const Button* b = o.GetComponent<Button>();
        if (!b || !b->isActiveAndEnabled() || !b->interactable) return true;
        // Keyed by object name, so of two usable buttons with the same name the one visited later
        // is kept.
        buttons[o.name()] = Pixels(engine::ScreenRect(o, size), size);
        return true;
    });
    // The nulls are needed: Object.assign leaves properties it is not given, so an old close
    // button or vehicle would linger.
    nlohmann::json view = {{"odButtons", buttons}, {"odAdClose", nullptr}, {"odCar", nullptr}};
    if (engine::adsim::AdSimulation::Global().covered())
        view["odAdClose"] = Pixels(desktop::AdCloseButtonRect(size), size);
    if (const VehicleController* car = VehicleSceneRegistry::activePlayerVehicle()) {
        const Transform& t = car->transform();
        view["odCar"] = {{"speed", car->speed()},
                         {"x", t.position().x},
                         {"z", t.position().z},
                         {"yaw", t.eulerAngles().y}};
    }
    SetPageView(view.dump().c_str());
}

}  // namespace od::web
