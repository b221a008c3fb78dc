/*
 * Feeds a PointerRouter hand-made mouse and finger events over the buttons, toggle and drag target
 * of a UiScene, and checks what comes out. Events reach the router at once, while their effects on
 * the UI are queued, so each test calls Frame() before it looks at presses, the toggle or drag
 * events. The pressed look is the exception: it is worked out on demand from the pointers held at
 * that moment, with no frame in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/desktop/PointerRouter.h"
#include "backends/desktop/UiScene.h"

namespace od::test {
namespace {

using desktop::PointerRouter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kMouse = PointerRouter::kMouse;

// Pointer events go in between frames; the presses they queue run at the next frame's UI step.
class Pointers : public UiScene {
protected:
    void Down(int pointer, Vector2 at) { router.Down(world(), pointer, at, kScreen); }
    void Move(int pointer, Vector2 at) { router.Move(pointer, at); }
    void Up(int pointer, Vector2 at) { router.Up(pointer, at, kScreen); }
    // The state the renderer shows once the frame's events are in.
    bool Shown(const std::string& button) {
        // pressed() holds what the last UpdatePressed left there, so it must be refreshed before
        // it is read.
        router.UpdatePressed(kScreen);
        return buttons[button]->pressed();
    }

    PointerRouter router;
};

TEST_F(Pointers, AButtonIsPressedByAReleaseOverItAndShowsPressedOnlyWhileHeldOverIt) {
    struct Case {
        const char* what;
        Vector2 down, moveTo, up;
        bool shownAfterMove;
        bool pressed;
    };
    // The two edge rows pin the horizontal range as half-open: x = 350 is on Play, x = 450 is
    // already off it.
    const Case cases[] = {
        {"click", {400, 340}, {405, 345}, {405, 345}, true, true},
        {"slid off and released outside", {400, 340}, {600, 340}, {600, 340}, false, false},
        {"slid off and back", {400, 340}, {600, 340}, {420, 330}, false, true},
        {"went down outside, released over it", {600, 340}, {400, 340}, {400, 340}, false, false},
        {"edge: left side belongs to it", {350, 340}, {350, 316}, {350, 316}, true, true},
        {"edge: right side does not", {450, 340}, {450, 340}, {450, 340}, false, false},
    };
    for (const Case& c : cases) {
        Down(kMouse, c.down);
        Move(kMouse, c.moveTo);
        EXPECT_EQ(Shown("Play"), c.shownAfterMove) << c.what;
        Up(kMouse, c.up);
        // Checked before Frame(): the look ends with the release itself, not when the queued press
        // is handled.
        EXPECT_FALSE(Shown("Play")) << c.what;
        Frame();
        // The cases share one scene, so each count must cover its own case only, without presses
        // left from the one before.
        EXPECT_EQ(Pressed().size(), c.pressed ? 1u : 0u) << c.what;
    }
}

TEST_F(Pointers, FingersAreIndependentSoGasStaysHeldWhileAnotherFingerTaps) {
    Down(1, {100, 60});  // gas
    Down(2, {700, 60});  // brake
    EXPECT_TRUE(Shown("Gas"));
    EXPECT_TRUE(Shown("Brake"));
    Up(2, {700, 60});
    Down(3, {400, 260});  // a third finger on another button
    Up(3, {400, 260});
    Frame();
    // Presses come in order of release. Gas is missing because finger 1 never lifts, which also
    // leaves the one pointer counted below.
    EXPECT_THAT(Pressed(), ElementsAre("Brake", "Garage"));
    EXPECT_TRUE(Shown("Gas"));
    EXPECT_FALSE(Shown("Brake"));
    EXPECT_EQ(router.pointersDown(), 1u);
}

TEST_F(Pointers, WhatIsDrawnOnTopTakesThePointerPanelsIncluded) {
    dialog->SetActive(true);
    const Vector2 onYesOverGarage{370, 250};
    const Vector2 onTheDialogOverGarage{420, 280};
    // The second point hits the dialog's panel but no button; the panel still takes it, so Garage
    // underneath gets nothing.
    for (Vector2 at : {onYesOverGarage, onTheDialogOverGarage}) {
        Down(kMouse, at);
        Up(kMouse, at);
    }
    Frame();
    EXPECT_THAT(Pressed(), ElementsAre("Yes"));
}

TEST_F(Pointers, NothingHappensToAButtonThatIsNotInteractableOrHiddenBeforeTheRelease) {
    buttons["Play"]->interactable = false;
    Down(kMouse, {400, 340});
    EXPECT_FALSE(Shown("Play"));
    Up(kMouse, {400, 340});
    buttons["Garage"]->gameObject().SetActive(false);
    Down(kMouse, {400, 260});
    Up(kMouse, {400, 260});
    Frame();
    EXPECT_THAT(Pressed(), IsEmpty());
}

TEST_F(Pointers, ACancelledPointerPressesNothing) {
    Down(1, {400, 340});
    router.Cancel(1);
    // The release still arrives after the cancel and must find no press to complete.
    Up(1, {400, 340});
    Frame();
    EXPECT_THAT(Pressed(), IsEmpty());
    EXPECT_FALSE(Shown("Play"));
}

TEST_F(Pointers, AToggleFlipsOnARelease) {
    const bool before = toggle->isOn();
    Down(kMouse, {400, 160});
    Up(kMouse, {400, 160});
    Frame();
    EXPECT_EQ(toggle->isOn(), !before);
}

TEST_F(Pointers, ADragStartsPastTheThresholdAndReportsMovementSinceItsLastEvent) {
    std::vector<std::string> events;
    drag->AddListener(DragEvents::Kind::BeginDrag, *target, [&](const PointerEventData& d) {
        events.push_back("begin " + std::to_string(int(d.position.x)));
    });
    drag->AddListener(DragEvents::Kind::Drag, *target, [&](const PointerEventData& d) {
        events.push_back("drag " + std::to_string(int(d.delta.x)));
    });
    drag->AddListener(DragEvents::Kind::EndDrag, *target, [&](const PointerEventData& d) {
        events.push_back("end " + std::to_string(int(d.position.x)));
    });
    Down(kMouse, {400, 120});
    Move(kMouse, {405, 120});  // within the threshold: still a press
    Frame();
    EXPECT_THAT(events, IsEmpty());
    Move(kMouse, {420, 120});
    Move(kMouse, {430, 120});
    Up(kMouse, {430, 120});
    Frame();
    // The drag begins at the point of the press, 400, not where the threshold was passed. The
    // first delta is 420 - 400 = 20, so it includes the 5 moved earlier; the next is 430 - 420 =
    // 10. Both moves fall in one frame yet stay separate events.
    EXPECT_THAT(events, ElementsAre("begin 400", "drag 20", "drag 10", "end 430"));
}

}  // namespace
}  // namespace od::test
