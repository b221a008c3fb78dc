// The road of a level run played in the window through SDL's own event queue, as a person plays
// it: once with the mouse and the keyboard only, once with fingers only. Runs under a display
// (or Xvfb) with the game's real content.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TestPad.h"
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

    // Keyboard and pad: what the menus' focus is on, and moving it with `step` (a key or a pad
    // press) until it is on `name`.
    std::string FocusName() {
        const Button* b = input.Focused(engine->world());
        return b ? b->gameObject().name() : "";
    }
    void FocusOn(const std::string& name, const std::function<void()>& step) {
        for (int tries = 0; tries < 40 && FocusName() != name; ++tries) {
            step();
            desk->RunFrame(kFrame);
        }
        ASSERT_EQ(FocusName(), name) << "in " << engine->scenes().activeSceneName();
    }
    void TapKey(SDL_Keycode key) {
        Key(key, true);
        desk->RunFrame(kFrame);
        Key(key, false);
        desk->RunFrame(kFrame);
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

// Every menu screen on the way to a level run, and back from some, with keys alone: Tab or the
// arrows move the visible focus, Enter presses, Escape goes back.
TEST_F(Road, MenusWithTheKeyboardOnly) {
    const auto tab = [this] { TapKey(SDLK_TAB); };
    Wait(0.3);
    TapKey(SDLK_RETURN);  // the privacy question's first answer
    EXPECT_EQ(store->GetInt("AdmobGdpr"), 1);
    ASSERT_TRUE(WaitForScene("Main Menu"));
    Wait(0.5);
    FocusOn("Settings", tab);
    TapKey(SDLK_RETURN);
    FocusOn("SpeedUnits", [this] { TapKey(SDLK_DOWN); });
    TapKey(SDLK_RETURN);
    EXPECT_EQ(store->GetInt("SpeedUnits"), 1);
    TapKey(SDLK_ESCAPE);
    Wait(0.2);
    FocusOn("Play", tab);
    TapKey(SDLK_RETURN);
    Wait(0.3);
    CloseAnyAd(false);
    TapKey(SDLK_ESCAPE);  // the garage's back button
    Wait(0.3);
    // The third showing of the menu asks for a rating: the dialog has the focus now.
    FocusOn("RateLater", tab);
    TapKey(SDLK_RETURN);
    FocusOn("Play", tab);
    TapKey(SDLK_RETURN);
    Wait(0.3);
    CloseAnyAd(false);
    FocusOn("GarageNext", tab);
    TapKey(SDLK_RETURN);
    FocusOn("LevelMode", tab);
    TapKey(SDLK_RETURN);
    FocusOn("Level1", tab);
    TapKey(SDLK_RETURN);
    for (double t = 0; t < 10 && engine->scenes().activeSceneName() != "GamePlay"; t += 0.5) {
        CloseAnyAd(false);
        Wait(0.5);
    }
    ASSERT_EQ(engine->scenes().activeSceneName(), "GamePlay");
    Wait(0.5);
    TapKey(SDLK_RETURN);  // the first visit's information panel
    Wait(4.5);
    Key(SDLK_UP, true);
    Wait(2);
    Key(SDLK_UP, false);
    EXPECT_GT(Speed(), 3) << "while driving the arrows steer and drive, not the focus";
    EXPECT_EQ(FocusName(), "");
}

// The same screens with a pad alone (a virtual pad made by SDL): the d-pad and the stick move the
// focus, A presses, B goes back.
TEST_F(Road, MenusWithAPadOnly) {
    SDL_VirtualJoystickDesc desc = TestPadDescription();
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_TRUE(pad) << SDL_GetError();
    const auto hold = [&](SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0);
        SDL_JoystickUpdate();
        desk->RunFrame(kFrame);
    };
    const auto press = [&](SDL_GameControllerButton b) {
        hold(b, true);
        hold(b, false);
    };
    const auto stick = [&](float y) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
        SDL_JoystickUpdate();
        desk->RunFrame(kFrame);
    };
    Wait(0.3);
    press(SDL_CONTROLLER_BUTTON_A);  // the privacy question's first answer
    EXPECT_EQ(store->GetInt("AdmobGdpr"), 1);
    ASSERT_TRUE(WaitForScene("Main Menu"));
    Wait(0.5);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(FocusName(), "Play") << "the first move lands on the default button";
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(FocusName(), "Settings");
    press(SDL_CONTROLLER_BUTTON_A);
    Wait(0.2);
    stick(1);  // the stick down
    stick(0);
    EXPECT_EQ(FocusName(), "MasterQuieter");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FLOAT_EQ(store->GetFloat("VolumeMaster"), 0.9f);
    press(SDL_CONTROLLER_BUTTON_B);
    Wait(0.2);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(FocusName(), "Play");
    press(SDL_CONTROLLER_BUTTON_A);
    Wait(0.3);
    CloseAnyAd(false);
    EXPECT_EQ(store->GetInt("Vehicle1"), 1) << "the garage is up";
    press(SDL_CONTROLLER_BUTTON_B);
    Wait(0.3);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(FocusName() == "Play" || FocusName() == "RateNow") << FocusName();
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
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
