#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/desktop/DesktopInput.h"
#include "backends/desktop/UiScene.h"
#include "engine/app/ScreenState.h"
#include "engine/input/InputSystem.h"
#include "platform/Input.h"

namespace od::test {
namespace {

using desktop::DesktopInput;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// SDL's events made by hand, as the window would deliver them, handed over at the input step of
// the next frame. The window is as large as the screen, so a point is a pixel (y from the top).
class Devices : public UiScene {
protected:
    Devices() {
        engine::InputSystem::Global().Reset();
        engine().hooks().sampleInput = [this] { input.Apply(world(), kScreen); };
    }

    void Send(SDL_Event e) { input.Handle(e, {kScreen, kScreen}); }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Send(e);
    }
    void Tap(SDL_Keycode key) {
        Key(key, true);
        Key(key, false);
    }
    void Mouse(bool down, Vector2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(kScreen.y - at.y);
        Send(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / kScreen.x;
        e.tfinger.y = 1 - at.y / kScreen.y;
        Send(e);
    }
    void Window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Send(e);
    }

    DesktopInput input;
};

TEST_F(Devices, AMouseClickPressesTheButtonUnderIt) {
    Mouse(true, {400, 340});
    Frame();
    EXPECT_TRUE(buttons["Play"]->pressed());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Mouse(false, {400, 340});
    Frame();
    EXPECT_THAT(Pressed(), ElementsAre("Play"));
    EXPECT_FALSE(buttons["Play"]->pressed());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(Devices, AKeyTappedBetweenTwoFramesIsHeldForOneFrame) {
    Key(SDLK_w, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    Tap(SDLK_SPACE);
    Key(SDLK_w, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(Devices, ShortcutsPressTheButtonsTheyStandFor) {
    struct Case {
        SDL_Keycode key;
        bool dialogUp;
        std::vector<std::string> pressed;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, false, {"Pause"}},  // the back key pauses a run
        {SDLK_r, false, {"Reset"}},
        {SDLK_RETURN, false, {"Play"}},  // the menu's first button
        {SDLK_RETURN, true, {"Yes"}},    // the dialog's first button
        {SDLK_a, false, {}},             // driving keys press nothing
    };
    for (const Case& c : cases) {
        dialog->SetActive(c.dialogUp);
        Tap(c.key);
        Frame();
        EXPECT_EQ(Pressed(), c.pressed) << SDL_GetKeyName(c.key);
    }
    // With the run paused (no pause button on screen) Escape is only the back key.
    buttons["Pause"]->gameObject().SetActive(false);
    Key(SDLK_ESCAPE, true);
    Frame();
    EXPECT_THAT(Pressed(), IsEmpty());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

// The dialog stands for the pause menu over a run: its Yes resumes, and the pause button stays
// on screen as it does in the game.
TEST_F(Devices, OnThePauseMenuEscapeResumesAndNothingPausesAgain) {
    buttons["Yes"]->onClick.push_back(Bound("resumeFunction"));
    dialog->SetActive(true);
    Tap(SDLK_ESCAPE);
    Frame();
    EXPECT_THAT(Pressed(), ElementsAre("Yes"));
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_THAT(Pressed(), IsEmpty());
    dialog->SetActive(false);  // resumed: Escape pauses again
    Tap(SDLK_ESCAPE);
    Frame();
    EXPECT_THAT(Pressed(), ElementsAre("Pause"));
}

TEST_F(Devices, F11AndAltEnterSwitchTheWindowModeAndPressNothing) {
    auto& screen = engine::ScreenState::Global();
    screen.SetFullScreen(false);
    Tap(SDLK_F11);
    Frame();
    EXPECT_TRUE(screen.fullScreen());
    EXPECT_THAT(Pressed(), IsEmpty());
    for (SDL_Keycode alt : {SDLK_LALT, SDLK_RALT}) {
        Key(alt, true);
        Tap(SDLK_RETURN);
        Key(alt, false);
        Frame();
        EXPECT_THAT(Pressed(), IsEmpty()) << "Alt+Enter is not Enter";
    }
    EXPECT_TRUE(screen.fullScreen()) << "two switches";
    Tap(SDLK_F11);
    Frame();
    EXPECT_FALSE(screen.fullScreen());
}

TEST_F(Devices, APadsStartPausesTheRunAndYResetsTheCar) {
    const std::pair<SDL_GameControllerButton, const char*> cases[] = {
        {SDL_CONTROLLER_BUTTON_START, "Pause"}, {SDL_CONTROLLER_BUTTON_Y, "Reset"}};
    for (const auto& [button, pressed] : cases) {
        SDL_Event down{};
        down.type = SDL_CONTROLLERBUTTONDOWN;
        down.cbutton.button = static_cast<Uint8>(button);
        Send(down);
        Frame();
        EXPECT_THAT(Pressed(), ElementsAre(pressed));
    }
}

TEST_F(Devices, LosingTheFocusLetsGoOfEverythingAndPausesTheRun) {
    Key(SDLK_w, true);
    Mouse(true, {400, 340});
    Frame();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Mouse(false, {400, 340});  // released elsewhere: must not press Play
    Frame();
    EXPECT_THAT(Pressed(), ElementsAre("Pause"));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(buttons["Play"]->pressed());
}

TEST_F(Devices, FingersHoldControlsTogetherAndTheFirstOneIsThePointer) {
    Finger(SDL_FINGERDOWN, 11, {100, 60});  // gas
    Finger(SDL_FINGERDOWN, 12, {700, 60});  // brake
    Frame();
    EXPECT_TRUE(buttons["Gas"]->pressed());
    EXPECT_TRUE(buttons["Brake"]->pressed());
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 60, 0}));
    Finger(SDL_FINGERUP, 12, {700, 60});
    Frame();
    EXPECT_THAT(Pressed(), ElementsAre("Brake"));
    EXPECT_TRUE(buttons["Gas"]->pressed());
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(Devices, WhileAnAdCoversTheGameOnlyItsCloseButtonAndTheBackKeyReachIt) {
    const Rect close{700, 400, 60, 60};
    Mouse(true, {400, 340});  // Play, under the ad
    Mouse(false, {400, 340});
    EXPECT_FALSE(input.TakeAdClose(close));
    Mouse(true, {730, 430});
    Mouse(false, {730, 430});
    EXPECT_TRUE(input.TakeAdClose(close));
    Mouse(true, {730, 430});
    Mouse(false, {100, 100});  // went down on the close button but let go elsewhere
    EXPECT_FALSE(input.TakeAdClose(close));
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(input.TakeAdClose(close));
    // None of it reaches the game once the ad is gone: no Play, no pause.
    Frame();
    EXPECT_THAT(Pressed(), IsEmpty());
}

TEST_F(Devices, UnattendedRunsIgnoreThePlayerButNotTheScenariosBackKey) {
    DesktopInput unattended(false);
    engine().hooks().sampleInput = [&] { unattended.Apply(world(), kScreen); };
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    unattended.Handle(click, {kScreen, kScreen});
    unattended.SetBackKeyHeld(true);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_THAT(Pressed(), IsEmpty());
}

}  // namespace
}  // namespace od::test
