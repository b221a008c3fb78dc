// The road of a level run played in the window through SDL's own event queue, as a person plays
// it: once with the mouse and the keyboard only, once with fingers only. Runs under a display
// (or Xvfb) with the game's real content.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Assets.h"
#include "backends/desktop/AdScreen.h"
#include "backends/desktop/DesktopGame.h"
#include "backends/desktop/DesktopInput.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/desktop/FrameRenderer.h"
#include "backends/loop/GameLoop.h"
#include "boot/Boot.h"
#include "engine/adsim/AdSimulation.h"
#include "engine/host/Engine.h"
#include "engine/scene/TemplateHook.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiEventQueue.h"
#include "engine/ui/UiLayout.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"

namespace od::desktop {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30;  // s: plenty for menus, and quick in software GL

class Road : public ::testing::Test {
protected:
    Road() {
        RegisterEverything();
        std::string error;
        content = OpenContent("", "", error);
        EXPECT_TRUE(content) << error;
        std::string pattern = (fs::temp_directory_path() / "od-road-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        store = SettingsStore::Open(folder).store;
        SettingsStore::SetCurrent(store.get());
        window = std::make_unique<DesktopWindow>(DesktopWindow::Options{1280, 720, false, false});
        EXPECT_EQ(window->error(), "");
        renderer = std::make_unique<FrameRenderer>();
        engine = std::make_unique<engine::Engine>(content->build, content->knows);
        engine::SetTemplateBuilder(content->buildTemplate);
        engine::UiEventQueue::Global().Clear();
        VehicleSceneRegistry::Clear();
        game = std::make_unique<loop::GameLoop>(*engine);
        desk = std::make_unique<DesktopGame>(*engine, *game, *window, *renderer, input);
        EXPECT_EQ(engine->scenes().LoadNow(content->firstScene), "");
    }
    ~Road() override {
        desk.reset();
        game.reset();
        engine.reset();
        renderer.reset();
        window.reset();
        store->Close();
        SettingsStore::SetCurrent(nullptr);
        fs::remove_all(folder);
    }

    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += kFrame)
            desk->RunFrame(kFrame);
    }
    bool WaitForScene(const std::string& name, double seconds = 10) {
        for (double t = 0; t < seconds && engine->scenes().activeSceneName() != name; t += kFrame)
            desk->RunFrame(kFrame);
        return engine->scenes().activeSceneName() == name;
    }

    // Window points of the middle of the live button `name` (the window is 1280 × 720 points).
    std::optional<Vector2> Centre(const std::string& name) {
        std::optional<Vector2> at;
        engine->world().Visit(false, [&](SceneObject& o) {
            const Button* b = o.GetComponent<Button>();
            if (o.name() != name || !b || !b->isActiveAndEnabled()) return true;
            at = engine::ScreenRect(o, window->drawableSize()).center();
            return false;
        });
        if (at) at->y = window->drawableSize().y - at->y;
        return at;
    }

    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    void Mouse(bool down, Vector2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window->id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        Push(e);
    }
    void Finger(bool down, Vector2 at) {
        SDL_Event e{};
        e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = at.x / window->windowSize().x;
        e.tfinger.y = at.y / window->windowSize().y;
        e.tfinger.windowID = window->id();
        Push(e);
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window->id();
        e.key.keysym.sym = key;
        Push(e);
    }

    // Presses the button as the player would: down, a frame, up, a frame.
    void Press(const std::string& name, bool touch) {
        const std::optional<Vector2> at = Centre(name);
        ASSERT_TRUE(at) << "no live button " << name << " in "
                        << engine->scenes().activeSceneName();
        touch ? Finger(true, *at) : Mouse(true, *at);
        desk->RunFrame(kFrame);
        touch ? Finger(false, *at) : Mouse(false, *at);
        desk->RunFrame(kFrame);
    }
    // A full-screen ad on the way is closed with its X, as an impatient player does.
    void CloseAnyAd(bool touch) {
        for (int tries = 0; tries < 3 && engine::adsim::AdSimulation::Global().covered(); ++tries) {
            Rect x = AdCloseButtonRect(window->drawableSize());
            const Vector2 at{x.center().x, window->drawableSize().y - x.center().y};
            touch ? Finger(true, at) : Mouse(true, at);
            desk->RunFrame(kFrame);
            touch ? Finger(false, at) : Mouse(false, at);
            desk->RunFrame(kFrame);
        }
        EXPECT_FALSE(engine::adsim::AdSimulation::Global().covered());
    }

    // Main menu to level 1 of the level mode, through every screen on the way.
    void ToLevelOne(bool touch) {
        // A first start asks the privacy question on the first scene.
        Wait(0.3);
        Press("ChooseNonPersonalised", touch);
        ASSERT_TRUE(WaitForScene("Main Menu"));
        Wait(0.5);
        for (const char* button : {"Play", "GarageNext", "LevelMode", "Level1"}) {
            CloseAnyAd(touch);
            Press(button, touch);
            Wait(0.3);
        }
        for (double t = 0; t < 10 && engine->scenes().activeSceneName() != "GamePlay"; t += 0.5) {
            CloseAnyAd(touch);
            Wait(0.5);
        }
        ASSERT_EQ(engine->scenes().activeSceneName(), "GamePlay");
        // The first visit explains the course, then counts down in real time.
        Wait(0.5);
        Press("InfoOk", touch);
        Wait(4.5);
    }

    static float Speed() {
        const VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
        return car ? car->speed() : -1;
    }

    std::optional<loop::Content> content;
    fs::path folder;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<loop::GameLoop> game;
    DesktopInput input;
    std::unique_ptr<DesktopGame> desk;
};

TEST_F(Road, WithTheMouseAndTheKeyboardOnly) {
    ToLevelOne(false);
    Key(SDLK_w, true);
    Wait(3);
    EXPECT_GT(Speed(), 5) << "W drives";
    Key(SDLK_w, false);
    // The window losing the focus pauses the run as its pause button does.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = window->id();
    Push(focus);
    Wait(0.2);
    EXPECT_EQ(Time::timeScale(), 0);
    Press("Resume", false);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Road, TheWindowFollowsTheFullScreenWishAndKeepsIt) {
    for (bool full : {true, false}) {
        Screen::SetFullScreen(full);
        Wait(0.2);
        EXPECT_EQ(window->fullScreen(), full);
        EXPECT_EQ(store->GetInt("Fullscreen", -1), full ? 1 : 0) << "for the next start";
    }
}

TEST_F(Road, WithFingersOnly) {
    ToLevelOne(true);
    const std::optional<Vector2> gas = Centre("Gas");
    ASSERT_TRUE(gas);
    Finger(true, *gas);
    Wait(3);
    EXPECT_GT(Speed(), 5) << "a finger on Gas drives";
    Finger(false, *gas);
    Press("PauseButton", true);
    EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
}  // namespace od::desktop
