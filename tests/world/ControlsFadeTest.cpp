/*
 * Checks how the opacity of the on-screen controls follows a mode and the input device used last.
 * A bare ControlsFade is first fed modes, devices and seconds by hand, then the stored setting is
 * read back as a mode through an in-memory store. The scene test drives the same fade through
 * global state: it notes a device on the input system or writes the OnScreenControls key, lets
 * frames pass, and reads opacity and pointersHold from the controls.
 */
#include "world/ControlsFade.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/input/InputSystem.h"
#include "world/NitroTouchControls.h"

namespace od::test {
namespace {

using Input::InputKind;
using Mode = ControlsFade::Mode;

// Each case: a mode, then steps of (input used last, real seconds) and the opacity after each.
TEST(ControlsFade, FollowsTheModeAndTheDeviceUsedLast) {
    struct Step {
        InputKind last;
        float seconds;
        float opacity;
    };
    struct Case {
        const char* what;
        Mode mode;
        std::vector<Step> steps;
    };
    // The fade is linear: 0.3 s of keys takes off 0.3 / 0.6 = 0.5, and 0.075 s of touch gives back
    // 0.075 / 0.15 = 0.5. In the second case 0.15 s of keys leaves 0.75, and the missing 0.25
    // returns in 0.25 × 0.15 = 0.0375 s. Each case begins with a step of 0 seconds, which shows
    // the opacity a new fade starts at.
    const Case cases[] = {
        {"automatic: shown until a key drives, out in 0.6 s, back in 0.15 s",
         Mode::Automatic,
         {{InputKind::Touch, 0, 1},
          {InputKind::Keys, 0.3f, 0.5f},
          {InputKind::Keys, 0.3f, 0},
          {InputKind::Keys, 5, 0},
          {InputKind::Touch, 0.075f, 0.5f},
          {InputKind::Touch, 0.075f, 1}}},
        {"automatic: a touch halfway out turns the fade round",
         Mode::Automatic,
         {{InputKind::Touch, 0, 1},
          {InputKind::Keys, 0.15f, 0.75f},
          {InputKind::Touch, 0.0375f, 1}}},
        {"automatic: a scene opened after the keys drove starts without the buttons",
         Mode::Automatic,
         {{InputKind::Keys, 0, 0}, {InputKind::Keys, 1, 0}}},
        {"always: keys change nothing",
         Mode::Always,
         {{InputKind::Keys, 0, 1}, {InputKind::Keys, 2, 1}, {InputKind::Touch, 1, 1}}},
        {"never: a touch changes nothing",
         Mode::Never,
         {{InputKind::Touch, 0, 0}, {InputKind::Touch, 2, 0}, {InputKind::Keys, 1, 0}}},
    };
    for (const Case& c : cases) {
        // Opacity carries over from one Update to the next, so each case needs a fade of its own.
        ControlsFade fade;
        int i = 0;
        for (const Step& s : c.steps) {
            EXPECT_NEAR(fade.Update(c.mode, s.last, s.seconds), s.opacity, 1e-4f)
                << c.what << ", step " << i;
            ++i;
        }
    }
}

TEST(ControlsFade, TheStoredChoiceIsReadAsTheSettingsScreenShowsIt) {
    auto store = SettingsStore::CreateInMemory();
    SettingsStore::SetCurrent(store.get());
    // Numbers outside 0 to 2 read as the nearest end: 7 as Never, -3 as Automatic.
    const std::pair<int, Mode> stored[] = {{0, Mode::Automatic},
                                           {1, Mode::Always},
                                           {2, Mode::Never},
                                           {7, Mode::Never},
                                           {-3, Mode::Automatic}};
    // Has to come before the loop, which writes the key.
    EXPECT_EQ(ControlsFade::StoredMode(), Mode::Automatic);  // absent
    for (const auto& [value, mode] : stored) {
        ProgressKeys::OnScreenControls.Set(value);
        EXPECT_EQ(ControlsFade::StoredMode(), mode) << value;
    }
    // The store is local to this test, so the global pointer must let go of it before it is
    // destroyed.
    SettingsStore::SetCurrent(nullptr);
}

// The game's controls carry the fade: the renderer's opacity, and no pointers when never shown.
class ControlsFadeSceneTest : public WorldFixture {
protected:
    // The input system is shared by the whole process; resetting it on both sides keeps a device
    // noted in one test out of the next.
    ControlsFadeSceneTest() { engine::InputSystem::Global().Reset(); }
    ~ControlsFadeSceneTest() override { engine::InputSystem::Global().Reset(); }
    void Open() {
        Build([this](SceneSketch& s) {
            controls = &s.Add<NitroTouchControls>(s.Object("Controls"));
        });
    }
    static void Use(InputKind kind) { engine::InputSystem::Global().NoteUse(kind); }
    NitroTouchControls* controls = nullptr;
};

TEST_F(ControlsFadeSceneTest, TheControlsFadeAsTheStoredChoiceAndTheDeviceSay) {
    Open();
    EXPECT_EQ(controls->opacity, 1);
    EXPECT_TRUE(controls->pointersHold);
    Use(InputKind::Keys);
    Run(0.3);
    // Half of the 0.6 s fade has passed, so about 0.5 is left; the wide band allows for a few
    // frames either way.
    EXPECT_GT(controls->opacity, 0.3f);
    EXPECT_LT(controls->opacity, 0.7f);
    Run(0.4);
    EXPECT_EQ(controls->opacity, 0);
    EXPECT_TRUE(controls->pointersHold);  // a finger on a faded button still drives
    Use(InputKind::Touch);
    Run(0.2);
    EXPECT_EQ(controls->opacity, 1);
    ProgressKeys::OnScreenControls.Set(2);
    // Longer than the full 0.6 s fade, although touch was the device used last: the mode decides
    // here.
    Run(0.7);
    EXPECT_EQ(controls->opacity, 0);
    EXPECT_FALSE(controls->pointersHold);
    ProgressKeys::OnScreenControls.Set(1);
    Use(InputKind::Keys);
    Run(0.2);
    EXPECT_EQ(controls->opacity, 1);
    EXPECT_TRUE(controls->pointersHold);
}

}  // namespace
}  // namespace od::test
