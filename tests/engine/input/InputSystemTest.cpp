/*
 * Drives InputSystem with hand-made InputState snapshots, one Sample call per frame, and checks
 * what the game would read. Presses, releases, pointer movement and the last kind of input all
 * come from comparing a snapshot with the one before, so the rows of a table form one sequence and
 * cannot be reordered freely. Most tests use their own InputSystem; the platform test goes through
 * the global one and resets it before and after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogSink.h"
#include "engine/input/InputSystem.h"
#include "platform/Input.h"

namespace od::engine {
namespace {

using ::testing::ElementsAre;

// One sample per frame; each row is what the backend held, then what the game reads.
TEST(InputKeys, EdgesAreAgainstThePreviousFrameAndATapCountsForOneFrame) {
    // held is what is down at the moment of sampling; tapped is what went down since the last
    // sample, even if it is already up again.
    struct Row {
        std::set<KeyCode> held;
        std::set<KeyCode> tapped;
        bool key, down, up;  // for Escape
    };
    // A tap reads as down for its one frame although nothing is held, and the release is reported
    // a frame later, when held is empty in both snapshots. A key both held and tapped must not
    // count as two presses.
    const Row rows[] = {
        {{}, {}, false, false, false},                              // nothing yet
        {{KeyCode::Escape}, {}, true, true, false},                 // pressed
        {{KeyCode::Escape}, {}, true, false, false},                // held: no new edge
        {{}, {}, false, false, true},                               // released
        {{}, {KeyCode::Escape}, true, true, false},                 // down and up within a frame
        {{}, {}, false, false, true},                               // ...whose release shows next
        {{KeyCode::Escape}, {KeyCode::Escape}, true, true, false},  // both: one press
    };
    // Lives outside the loop because each row's edges depend on the row before.
    InputSystem input;
    int frame = 0;
    for (const Row& r : rows) {
        InputState s;
        s.keysHeld = r.held;
        s.keysTapped = r.tapped;
        input.Sample(s);
        EXPECT_EQ(input.key(KeyCode::Escape), r.key) << "frame " << frame;
        EXPECT_EQ(input.keyDown(KeyCode::Escape), r.down) << "frame " << frame;
        EXPECT_EQ(input.keyUp(KeyCode::Escape), r.up) << "frame " << frame;
        ++frame;
    }
}

TEST(InputAxes, PointerAxesArePixelsTimesATenthWithYUp) {
    InputSystem input;
    // Sets nothing but the pointer position, so an axis can only come from the difference between
    // two calls. Positions already have y pointing up: going from 100 to 80 is -20 pixels and
    // reads -2 without a flip.
    auto sample = [&](Vector2 mouse) {
        InputState s;
        s.mousePosition = mouse;
        input.Sample(s);
        return Vector2{input.axis("Mouse X"), input.axis("Mouse Y")};
    };
    EXPECT_EQ(sample({100, 100}), Vector2(0, 0));     // first sample: no movement known
    EXPECT_EQ(sample({130, 80}), Vector2(3, -2));     // right 30, down 20
    EXPECT_EQ(sample({130, 80}), Vector2(0, 0));      // still
    EXPECT_EQ(sample({-70, 580}), Vector2(-20, 50));  // not clamped
}

// One sample per row, in order: what the backend holds, then the kind of input used last.
TEST(InputKinds, TheLastDeviceUsedIsKeysOrTouchAndOnlyEdgesCount) {
    using Input::InputKind;
    struct Row {
        const char* what;
        InputState state;
        InputKind kind;
    };
    auto keys = [](std::set<KeyCode> held) {
        InputState s;
        s.keysHeld = std::move(held);
        return s;
    };
    // The id decides whether a touch is new: the same id in the next snapshot is a finger resting,
    // another id is a finger going down.
    auto finger = [](int id) {
        InputState s;
        s.fingers = {{id, {10, 10}}};
        return s;
    };
    auto pad = [](float steer, float gas) {
        InputState s;
        s.pad.steer = steer;
        s.pad.gas = gas;
        return s;
    };
    // A mouse button counts as touch, while moving the mouse changes nothing.
    InputState mouseDown;
    mouseDown.mouseButtons = {true, false, false};
    InputState mouseMoved;
    mouseMoved.mousePosition = {300, 200};
    InputState tapped;
    tapped.keysTapped = {KeyCode::Space};
    // Keeps finger 1 from the row before, so the key is the only new thing and wins.
    InputState fingerAndKey = finger(1);
    fingerAndKey.keysHeld = {KeyCode::D};
    InputState secondFinger = finger(2);
    secondFinger.fingers.push_back({3, {50, 50}});
    // Finger 5 and key A are both new in the same snapshot; touch takes precedence. Sampling the
    // same state again brings no edge, so the kind stays.
    InputState keyAndFinger = finger(5);
    keyAndFinger.keysHeld = {KeyCode::A};
    InputState stickAndFinger = pad(-0.8f, 0);
    stickAndFinger.fingers = {{6, {10, 10}}};
    // Letting go is never a use: when the mouse moves in the third row, W is released as well and
    // the kind stays Keys. The stick counts once it passes a threshold between 0.3 and 0.8, and
    // only on the way over: still at -0.8 after the finger has lifted, it does not take the kind
    // back from touch.
    const Row rows[] = {
        {"nothing used yet", {}, InputKind::Touch},
        {"a key goes down", keys({KeyCode::W}), InputKind::Keys},
        {"the mouse moves", mouseMoved, InputKind::Keys},
        {"a mouse click", mouseDown, InputKind::Touch},
        {"a key tapped between frames", tapped, InputKind::Keys},
        {"a finger goes down", finger(1), InputKind::Touch},
        {"the finger stays, a key goes down", fingerAndKey, InputKind::Keys},
        {"a second finger goes down", secondFinger, InputKind::Touch},
        {"a key and a new finger together", keyAndFinger, InputKind::Touch},
        {"the key held on", keyAndFinger, InputKind::Touch},
        {"a stick rests a little off centre", pad(0.3f, 0), InputKind::Touch},
        {"the stick pushed over", pad(-0.8f, 0), InputKind::Keys},
        {"a finger goes down, the stick still over", stickAndFinger, InputKind::Touch},
        {"the stick still over", pad(-0.8f, 0), InputKind::Touch},
        {"a trigger pressed", pad(0, 0.9f), InputKind::Keys},
    };
    InputSystem input;
    for (const Row& r : rows) {
        input.Sample(r.state);
        EXPECT_EQ(input.lastKind(), r.kind) << r.what;
    }
    input.NoteUse(InputKind::Keys);
    EXPECT_EQ(input.lastKind(), InputKind::Keys);
    // Goes back to the starting kind, the same one the first row expects before anything has been
    // used.
    input.Reset();
    EXPECT_EQ(input.lastKind(), InputKind::Touch);
}

TEST(InputAxes, KeyboardAxesReadArrowsAndLetters) {
    InputSystem input;
    InputState s;
    // D alone gives +1 across; the up arrow's +1 and the -1 of S add up to 0, so arrows and
    // letters feed the same axis.
    s.keysHeld = {KeyCode::D, KeyCode::UpArrow, KeyCode::S};
    input.Sample(s);
    EXPECT_EQ(input.axis("Horizontal"), 1);
    EXPECT_EQ(input.axis("Vertical"), 0);  // up and down cancel
}

TEST(InputAxes, AnUnknownAxisReadsZeroAndIsLoggedOnce) {
    InputSystem input;
    // The log is shared by the whole program, so lines left by other tests have to go before the
    // exact comparison below.
    LogSink::Global().Clear();
    EXPECT_EQ(input.axis("Jump"), 0);
    EXPECT_EQ(input.axis("Jump"), 0);
    EXPECT_THAT(LogSink::Global().lines(), ElementsAre("Input: no axis named \"Jump\""));
}

TEST(InputTouch, TheFirstFingerIsButtonZeroAndThePointerAndPhasesFollowIt) {
    InputSystem input;
    // fingers is what touches the screen now; phases is what touches() must list, in that order,
    // including a finger that has just lifted.
    struct Row {
        std::vector<InputState::Finger> fingers;
        std::vector<TouchPhase> phases;
        bool button, down, up;
        Vector2 axes;
    };
    // When finger 1 lifts, finger 2 takes over as button 0 without a new press or a release. The
    // pointer passes from (210, 190) to (600, 300), which would read as 39 and 11 on the axes; the
    // expected zeros show that a change of finger is not movement. Button 0 is released only when
    // the last finger goes.
    const Row rows[] = {
        {{{1, {200, 200}}}, {TouchPhase::Began}, true, true, false, {0, 0}},    // touch down
        {{{1, {210, 190}}}, {TouchPhase::Moved}, true, false, false, {1, -1}},  // drag
        {{{1, {210, 190}}, {2, {600, 300}}},                                    // a second finger
         {TouchPhase::Stationary, TouchPhase::Began},
         true,
         false,
         false,
         {0, 0}},
        {{{2, {600, 300}}},
         {TouchPhase::Stationary, TouchPhase::Ended},  // first lifts:
         true,
         false,
         false,
         {0, 0}},                                               // no jump
        {{}, {TouchPhase::Ended}, false, false, true, {0, 0}},  // all lifted
        {{}, {}, false, false, false, {0, 0}},                  // nothing left
    };
    int frame = 0;
    for (const Row& r : rows) {
        InputState s;
        s.fingers = r.fingers;
        input.Sample(s);
        std::vector<TouchPhase> phases;
        for (const Touch& t : input.touches())
            phases.push_back(t.phase);
        EXPECT_EQ(phases, r.phases) << "frame " << frame;
        EXPECT_EQ(input.mouseButton(0), r.button) << "frame " << frame;
        EXPECT_EQ(input.mouseButtonDown(0), r.down) << "frame " << frame;
        EXPECT_EQ(input.mouseButtonUp(0), r.up) << "frame " << frame;
        EXPECT_EQ(Vector2(input.axis("Mouse X"), input.axis("Mouse Y")), r.axes)
            << "frame " << frame;
        ++frame;
    }
}

TEST(InputPlatform, GameCodeReadsTheGlobalSample) {
    // Clears whatever an earlier test left in the global instance; if N were still held from
    // before, GetKeyDown would see no edge.
    InputSystem::Global().Reset();
    InputState s;
    s.keysHeld = {KeyCode::N};
    s.mouseButtons = {false, true, false};
    s.mousePosition = {12, 34};
    InputSystem::Global().Sample(s);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::N));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // The screen position comes back as a Vector3 with z at 0.
    EXPECT_EQ(Input::mousePosition(), Vector3(12, 34, 0));
    EXPECT_EQ(Input::touchCount(), 0);
    // Leaves no held key for later tests, and shows that a reset is visible through Input at once.
    InputSystem::Global().Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::N));
}

TEST(KeyNames, NamesRoundTripAndEscapeIsTwentySeven) {
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    for (KeyCode k : {KeyCode::Escape, KeyCode::Return, KeyCode::Space, KeyCode::LeftShift,
                      KeyCode::LeftArrow, KeyCode::W, KeyCode::N, KeyCode::Alpha3, KeyCode::F12})
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    // A name that does not match exactly gives None, so a wrong case is not forgiven.
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::None);  // names are exact
}

}  // namespace
}  // namespace od::engine
