#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestPad.h"
#include "backends/desktop/Gamepads.h"
#include "platform/TouchControls.h"

namespace od::desktop {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A pad made by SDL itself (a virtual game controller), plugged in and out while the test runs.
class VirtualPad : public ::testing::Test {
protected:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc = TestPadDescription();
        device = SDL_JoystickAttachVirtualEx(&desc);
        joystick = SDL_JoystickOpen(device);
        Pump();
    }
    ~VirtualPad() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (SDL_JoystickIsVirtual(device)) SDL_JoystickDetachVirtual(device);
        Pump();
    }

    // Delivers SDL's events to the pads as the player's event loop does; true when a pad in use
    // was lost.
    bool Pump() {
        SDL_JoystickUpdate();
        bool lost = false;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            lost = pads.Handle(e) || lost;
        return lost;
    }
    // `share` of the full deflection of a stick (-1..1) or travel of a trigger (0..1); a virtual
    // trigger's raw axis runs over the whole range.
    void Axis(SDL_GameControllerAxis a, float share) {
        const bool trigger =
            a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const float raw = trigger ? -32768 + share * 65535 : share * 32767;
        SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(raw));
        Pump();
    }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        Pump();
    }

    Gamepads pads;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPad, TriggersAndStickAreAxesTheButtonsAreKeys) {
    ASSERT_EQ(pads.connected(), 1u) << SDL_GetError();
    EXPECT_THAT(pads.HeldKeys(), IsEmpty());
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6f);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.2f);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -0.25f);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Button(SDL_CONTROLLER_BUTTON_X, true);
    const engine::InputState::Pad axes = pads.Axes();
    EXPECT_NEAR(axes.gas, 0.6f, 0.01f);
    EXPECT_NEAR(axes.brake, 0.2f, 0.01f);
    EXPECT_NEAR(axes.steer, -0.25f, 0.01f);
    // A light push of the stick is no arrow key; nitro and the handbrake are.
    EXPECT_THAT(pads.HeldKeys(), UnorderedElementsAre(KeyCode::N, KeyCode::Space));
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.8f);
    Button(SDL_CONTROLLER_BUTTON_A, false);
    Button(SDL_CONTROLLER_BUTTON_X, false);
    Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_THAT(pads.HeldKeys(), UnorderedElementsAre(KeyCode::RightArrow, KeyCode::Escape));
}

// What the vehicle package makes of the stick and the triggers: nothing inside the dead zone,
// then in proportion up to full.
TEST_F(VirtualPad, TheStickAndTriggersDriveInProportionPastTheirDeadZones) {
    ASSERT_EQ(pads.connected(), 1u) << SDL_GetError();
    struct Case {
        float share, steer, gas;
    };
    const float stick = TouchControls::kStickDeadZone, trigger = TouchControls::kTriggerDeadZone;
    const Case cases[] = {
        {0.0f, 0, 0},
        {0.04f, 0, 0},  // resting slightly off centre: nothing
        {0.1f, 0, (0.1f - trigger) / (1 - trigger)},
        {0.56f, (0.56f - stick) / (1 - stick), (0.56f - trigger) / (1 - trigger)},
        {1.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        Axis(SDL_CONTROLLER_AXIS_LEFTX, -c.share);
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.share);
        const engine::InputState::Pad axes = pads.Axes();
        EXPECT_NEAR(TouchControls::PadAxis(axes.steer, stick), -c.steer, 0.01f);
        EXPECT_NEAR(TouchControls::PadAxis(axes.gas, trigger), c.gas, 0.01f);
    }
}

TEST_F(VirtualPad, YIsOneResetPress) {
    ASSERT_EQ(pads.connected(), 1u) << SDL_GetError();
    EXPECT_FALSE(pads.TakeResetPress());
    Button(SDL_CONTROLLER_BUTTON_Y, true);
    Button(SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_TRUE(pads.TakeResetPress());
    EXPECT_FALSE(pads.TakeResetPress());
}

TEST_F(VirtualPad, StartIsOnePressHoweverLongItIsHeldAndAQuickTapCounts) {
    ASSERT_EQ(pads.connected(), 1u) << SDL_GetError();
    Button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(pads.TakeStartPress());
    EXPECT_FALSE(pads.TakeStartPress());
    Button(SDL_CONTROLLER_BUTTON_START, false);
    Button(SDL_CONTROLLER_BUTTON_START, true);  // down and up between two frames
    Button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_TRUE(pads.TakeStartPress());
    EXPECT_FALSE(pads.TakeStartPress());
}

TEST_F(VirtualPad, UnpluggingThePadInUseIsReported) {
    ASSERT_EQ(pads.connected(), 1u) << SDL_GetError();
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(pads.connected(), 0u);
    EXPECT_THAT(pads.HeldKeys(), IsEmpty());
}

}  // namespace
}  // namespace od::desktop
