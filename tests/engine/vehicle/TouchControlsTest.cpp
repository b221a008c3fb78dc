/*
 * Drives a test car through the on-screen controls and checks the vehicle inputs that come out,
 * from keys, fingers, the mouse, a gamepad and script holds. Each test edits one input state; a
 * hook passes it to the global input system, the controls turn it into held controls, and the
 * inputs on the car are read after one or more steps. Input system and script holds are global, so
 * the fixture resets them before and after each test. A subclass of the controls records its
 * callbacks, which lets tests check their order as well as the values fed.
 */
#include "platform/TouchControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VehicleFixture.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiLayout.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"

namespace od::test {
namespace {

using Control = TouchControls::Control;

// Controls that note every extension point, as the game's nitro additions would use them.
class NotingControls : public TouchControls {
public:
    // Callbacks append here in the order they come, so a whole frame can be compared as one list.
    // Physics steps are counted apart in steps and leave no note.
    std::vector<std::string> notes;
    int steps = 0;
    bool boostAfterFeed = false;  // what the nitro button does: full throttle, boost 1.6

protected:
    void BeforeControlsStart() override { notes.push_back("start"); }
    void OnControlPressed(Control c) override {
        notes.push_back("pressed " + std::string(ControlName(c)));
    }
    void OnControlReleased(Control c) override {
        notes.push_back("released " + std::string(ControlName(c)));
    }
    void OnVehicleFrame(VehicleController&) override { notes.push_back("vehicle"); }
    void AfterInputsFed(VehicleController& v) override {
        // The cast drops the fraction, so a fed throttle of 1 reads "fed 1" and anything from 0 up
        // to just under 1 reads "fed 0". The note is taken before the override below, so it shows
        // what the controls fed.
        notes.push_back("fed " + std::to_string(static_cast<int>(v.throttleInput)));
        if (boostAfterFeed) {
            v.throttleInput = 1;
            v.boostInput = 1.6f;
        }
    }
    void OnControlsStep() override { ++steps; }
};

class TouchControlsTest : public VehicleFixture {
protected:
    TouchControlsTest() {
        engine::InputSystem::Global().Reset();
        TouchControls::ReleaseScriptedHolds();
        engine().hooks().sampleInput = [this] {
            // Held keys, fingers and pad values stay as the test left them from one sample to the
            // next. Taps are cleared once handed over, so a tap counts for a single sample.
            engine::InputSystem::Global().Sample(input);
            input.keysTapped.clear();
        };
    }
    ~TouchControlsTest() override {
        // Script holds and the input system outlive the fixture; a hold left on here would press a
        // control in the next test.
        TouchControls::ReleaseScriptedHolds();
        engine::InputSystem::Global().Reset();
    }

    // The track with a HUD: the controls and a gas button in the lower right of the screen.
    VehicleController& BuildWithControls() {
        VehicleController& car = BuildTrack([this](SceneSketch& s) {
            SceneObject& hud = s.Object("hud");
            s.Add<Canvas>(hud);
            s.Add<RectTransform>(hud);
            SceneObject& gas = s.Object("gas", &hud);
            auto& r = s.Add<RectTransform>(gas);
            // Both anchors sit on the lower right corner, so the position is an offset from it:
            // 100 units left and 100 up, with a size of 120 by 120.
            r.anchorMin = r.anchorMax = {1, 0};
            r.anchoredPosition = {-100, 100};
            r.sizeDelta = {120, 120};
            gasButton_ = &gas;
            controls_ = &s.Add<NotingControls>(s.Object("controls"));
            controls_->gasButton = &gas;
        });
        // The first frame runs before the test body, so the start callback and one feed of idle
        // inputs are already noted when this returns.
        Steps(1);
        return car;
    }

    Vector2 GasButtonCentre() const {
        // Lays the button out for a 1280 by 720 screen, so the pointer tests follow its rectangle
        // instead of repeating coordinates.
        return engine::ScreenRect(*gasButton_, {1280, 720}).center();
    }

    engine::InputState input;
    NotingControls* controls_ = nullptr;
    SceneObject* gasButton_ = nullptr;
};

// One key and the inputs expected once it has been held long enough for the steering to reach full
// lock. A boost of 1 is the value at rest.
struct KeyCase {
    KeyCode key;
    float throttle, brake, steer;
    bool handbrake;
    float boost;
};

const KeyCase kKeyCases[] = {
    {KeyCode::W, 1, 0, 0, false, 1},             // gas
    {KeyCode::UpArrow, 1, 0, 0, false, 1},       // gas
    {KeyCode::S, 0, 1, 0, false, 1},             // brake
    {KeyCode::DownArrow, 0, 1, 0, false, 1},     // brake
    {KeyCode::A, 0, 0, -1, false, 1},            // left
    {KeyCode::LeftArrow, 0, 0, -1, false, 1},    // left
    {KeyCode::D, 0, 0, 1, false, 1},             // right
    {KeyCode::RightArrow, 0, 0, 1, false, 1},    // right
    {KeyCode::Space, 0, 0, 0, true, 1},          // handbrake
    {KeyCode::LeftShift, 1, 0, 0, false, 2.5f},  // nitro: full throttle with the boost
    {KeyCode::N, 1, 0, 0, false, 2.5f},          // nitro
};

TEST_F(TouchControlsTest, EachKeyHoldsItsControl) {
    VehicleController& car = BuildWithControls();
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        input.keysHeld = {c.key};
        // The extra 0.02 s is one whole step beyond the ramp. The ramp ends on exactly its full
        // value, which is why the comparisons below need no tolerance.
        Seconds(TouchControls::kSteerRampIn + 0.02);  // the steering eases in
        EXPECT_EQ(car.throttleInput, c.throttle);
        EXPECT_EQ(car.brakeInput, c.brake);
        EXPECT_EQ(car.steerInput, c.steer);
        EXPECT_EQ(car.handbrakeInput, c.handbrake);
        EXPECT_EQ(car.boostInput, c.boost);
        input.keysHeld.clear();
        // All cases share one car, so the steering must be back at 0 before the next key goes
        // down, or it would start from a leftover angle.
        Seconds(TouchControls::kSteerRampOut + 0.02);
        EXPECT_EQ(car.throttleInput, 0);
        EXPECT_EQ(car.steerInput, 0);
    }
}

// Keys and buttons steer through a ramp: part way after part of it, full after all of it, and
// back to straight faster than in.
TEST_F(TouchControlsTest, ButtonSteeringEasesInAndOut) {
    VehicleController& car = BuildWithControls();
    input.keysHeld = {KeyCode::D};
    Seconds(0.06);
    // The ramp is linear in time: after three steps of 0.02 s the steering is 0.06 divided by the
    // ramp time.
    EXPECT_NEAR(car.steerInput, 0.06f / TouchControls::kSteerRampIn, 0.01f);
    Seconds(TouchControls::kSteerRampIn);
    EXPECT_EQ(car.steerInput, 1);
    input.keysHeld.clear();
    Seconds(0.04);
    EXPECT_NEAR(car.steerInput, 1 - 0.04f / TouchControls::kSteerRampOut, 0.01f);
    Seconds(TouchControls::kSteerRampOut);
    EXPECT_EQ(car.steerInput, 0);
    // The other way at once: through straight, then in.
    input.keysHeld = {KeyCode::D};
    Seconds(TouchControls::kSteerRampIn + 0.02);
    input.keysHeld = {KeyCode::A};
    // Reversing from full right takes the whole ramp out to reach 0 and then the whole ramp in to
    // reach -1, so both times are added, plus one step to spare.
    Seconds(TouchControls::kSteerRampOut + TouchControls::kSteerRampIn + 0.02);
    EXPECT_EQ(car.steerInput, -1);
}

// A pad's axes are obeyed as they stand, at once: no ramp, in proportion past the dead zones.
TEST_F(TouchControlsTest, PadAxesFeedSteeringGasAndBrakeInProportion) {
    VehicleController& car = BuildWithControls();
    const float stick = TouchControls::kStickDeadZone, trigger = TouchControls::kTriggerDeadZone;
    // The three values are steering, gas and brake, in that order.
    input.pad = {0.56f, 0.5f, 0.03f};
    Steps(1);
    // What lies past the dead zone is stretched back over 0 to 1, so the input starts from 0 at
    // the edge without a jump and still reaches 1. With a dead zone of 0.2, for example, 0.56
    // would give 0.36 / 0.8 = 0.45.
    EXPECT_NEAR(car.steerInput, (0.56f - stick) / (1 - stick), 1e-4f);
    EXPECT_NEAR(car.throttleInput, (0.5f - trigger) / (1 - trigger), 1e-4f);
    EXPECT_EQ(car.brakeInput, 0);  // inside its dead zone
    // The dead zone works on both sides of the centre. The steering drops to 0 within one step,
    // which a button's ramp out would not allow.
    input.pad = {-0.1f, 0, 1};
    Steps(1);
    EXPECT_EQ(car.steerInput, 0);
    EXPECT_EQ(car.throttleInput, 0);
    EXPECT_EQ(car.brakeInput, 1);
    // A held key wins over a lightly pressed trigger.
    input.pad = {0, 0.3f, 0};
    input.keysHeld = {KeyCode::W};
    Steps(1);
    EXPECT_EQ(car.throttleInput, 1);
}

TEST_F(TouchControlsTest, AFingerOrTheMouseOnAButtonHoldsIt) {
    VehicleController& car = BuildWithControls();
    input.fingers = {{1, GasButtonCentre()}};
    Steps(1);
    EXPECT_EQ(car.throttleInput, 1);
    // The same finger slides off. The button reaches 60 units above its centre, so 200 is well
    // clear, and gas is let go although the finger is still down.
    input.fingers = {{1, GasButtonCentre() + Vector2{0, 200}}};  // above the button
    Steps(1);
    EXPECT_EQ(car.throttleInput, 0);
    input.fingers.clear();
    input.mousePosition = GasButtonCentre();
    input.mouseButtons = {true, false, false};
    Steps(1);
    EXPECT_EQ(car.throttleInput, 1);
}

// A faded button still takes a finger or the mouse; buttons that take no pointer follow the keys
// alone.
TEST_F(TouchControlsTest, ButtonsThatTakeNoPointersStillFollowTheKeys) {
    VehicleController& car = BuildWithControls();
    controls_->opacity = 0;
    struct Case {
        bool pointersHold, finger;
        float throttle;
    };
    const Case cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        controls_->pointersHold = c.pointersHold;
        // Starts each case from empty input so that just one pointer can be holding the button.
        // The mouse position is set in the finger cases too, but with no mouse button down it
        // holds nothing.
        input = {};
        if (c.finger) input.fingers = {{1, GasButtonCentre()}};
        if (!c.finger) input.mouseButtons = {true, false, false};
        input.mousePosition = GasButtonCentre();
        Steps(1);
        EXPECT_EQ(car.throttleInput, c.throttle)
            << c.pointersHold << (c.finger ? " finger" : " mouse");
    }
    // The last case left the buttons closed to pointers, so this gas comes from the key.
    input.keysHeld = {KeyCode::W};
    Steps(1);
    EXPECT_EQ(car.throttleInput, 1);
}

TEST_F(TouchControlsTest, LeftAndRightTogetherSteerStraight) {
    VehicleController& car = BuildWithControls();
    input.keysHeld = {KeyCode::A, KeyCode::D};
    Steps(1);
    // One step is enough to tell: if either side won, the ramp would already have moved the
    // steering off 0.
    EXPECT_EQ(car.steerInput, 0);
}

TEST_F(TouchControlsTest, AScriptHoldsAControlUntilItLetsGo) {
    VehicleController& car = BuildWithControls();
    TouchControls::HoldFromScript(Control::Gas, true);
    TouchControls::HoldFromScript(Control::Left, true);
    // A script hold needs no renewal each frame, and a second is ample for the steering to reach
    // full lock.
    Seconds(1);
    EXPECT_EQ(car.throttleInput, 1);
    EXPECT_EQ(car.steerInput, -1);
    EXPECT_GT(car.speed(), 2);
    TouchControls::HoldFromScript(Control::Gas, false);
    Steps(1);
    EXPECT_EQ(car.throttleInput, 0);
    // Holds are kept per control, so letting go of gas leaves the left hold in place.
    EXPECT_EQ(car.steerInput, -1);
}

TEST_F(TouchControlsTest, AHiddenButtonCannotBeHeldAtAll) {
    VehicleController& car = BuildWithControls();
    gasButton_->SetActive(false);
    input.keysHeld = {KeyCode::W};
    input.fingers = {{1, GasButtonCentre()}};
    // Key, finger and script all hold gas at once, so the hidden button has to overrule every one
    // of them.
    TouchControls::HoldFromScript(Control::Gas, true);
    Steps(1);
    EXPECT_EQ(car.throttleInput, 0);
    EXPECT_FALSE(controls_->held(Control::Gas));
    gasButton_->SetActive(true);
    // Nothing is pressed again: the holds that were ignored take effect as soon as the button
    // shows.
    Steps(1);
    EXPECT_EQ(car.throttleInput, 1);
}

TEST_F(TouchControlsTest, TheControlsLeaveAVehicleTheyMayNotDrive) {
    std::vector<Disobedience> cases(std::begin(kDisobediences), std::end(kDisobediences));
    // An autopilot writes the inputs itself.
    cases.push_back(
        {"driven externally", [](VehicleController& v) { v.externalController = true; }});
    for (const Disobedience& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleController& car = BuildWithControls();
        c.make(car);
        // A marker value that no feed from a held gas key would leave: had the controls written
        // the throttle, it would read 1.
        car.throttleInput = 0.3f;
        // Drops the notes of the frame run while building, leaving just those of the step below.
        controls_->notes.clear();
        input.keysHeld = {KeyCode::W};
        Steps(1);
        EXPECT_FLOAT_EQ(car.throttleInput, 0.3f);
        // The extension still sees the vehicle, but nothing was fed.
        EXPECT_EQ(controls_->notes, (std::vector<std::string>{"pressed gas", "vehicle"}));
        // The next case builds its track and runs a frame at once. With W still down, the press
        // would fall in that frame and be cleared with its notes.
        input.keysHeld.clear();
    }
}

TEST_F(TouchControlsTest, HidingTheControlsLetsGoOfWhatTheyHeld) {
    VehicleController& car = BuildWithControls();
    input.keysHeld = {KeyCode::W, KeyCode::D, KeyCode::N};
    Steps(1);
    ASSERT_EQ(car.throttleInput, 1);
    controls_->gameObject().SetActive(false);
    // No frame has run since the controls were hidden, so the release happens inside the
    // deactivation itself. The keys stay down, and the second that follows shows they are not
    // picked up again.
    EXPECT_EQ(car.throttleInput, 0);
    EXPECT_EQ(car.steerInput, 0);
    EXPECT_EQ(car.boostInput, 1);
    Seconds(1);
    EXPECT_EQ(car.throttleInput, 0);
}

TEST_F(TouchControlsTest, ExtensionPointsComeInFrameOrder) {
    // Builds the track without running a frame and without a gas button, so the list begins with
    // the start callback and shows that a key works a control that has no button.
    BuildTrack(
        [this](SceneSketch& s) { controls_ = &s.Add<NotingControls>(s.Object("controls")); });
    input.keysHeld = {KeyCode::W};
    Steps(2);
    input.keysHeld.clear();
    Steps(1);
    // Frame one gives start, press, vehicle and feed; frame two just vehicle and feed, since a
    // press is noted on the change and not while held; frame three has the release ahead of its
    // vehicle and feed.
    EXPECT_EQ(controls_->notes,
              (std::vector<std::string>{"start", "pressed gas", "vehicle", "fed 1", "vehicle",
                                        "fed 1", "released gas", "vehicle", "fed 0"}));
    EXPECT_EQ(controls_->steps, 3);  // one physics step per frame of 0.02 s
}

TEST_F(TouchControlsTest, AnExtensionMayOverrideWhatWasFed) {
    VehicleController& car = BuildWithControls();
    controls_->boostAfterFeed = true;
    // No key is held, so the controls feed no gas of their own. The override lasts because it is
    // written again after each feed.
    Seconds(2);
    EXPECT_EQ(car.throttleInput, 1);
    EXPECT_FLOAT_EQ(car.boostInput, 1.6f);
    EXPECT_GT(car.speed(), 5);
}

TEST_F(TouchControlsTest, ControlsAreNamedForScripts) {
    for (int i = 0; i < TouchControls::kControlCount; ++i) {
        // The cast relies on the controls being numbered from 0 to kControlCount - 1 without gaps.
        const auto c = static_cast<Control>(i);
        Control back = Control::Gas;
        ASSERT_TRUE(TouchControls::ControlFromName(TouchControls::ControlName(c), back));
        EXPECT_EQ(back, c);
    }
    Control unused = Control::Gas;
    EXPECT_FALSE(TouchControls::ControlFromName("horn", unused));
    // Names are matched by case: "gas" is known, "Gas" is not.
    EXPECT_FALSE(TouchControls::ControlFromName("Gas", unused));
}

}  // namespace
}  // namespace od::test
