#include "levelmode/Timer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "boot/Boot.h"
#include "engine/store/SettingsStore.h"
#include "progress/ProgressKeys.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A scene holding nothing but the countdown, opened once some game time has passed (as any
// scene after the first is), so its first frame already lies past the initial due time of 0.
class TimerTest : public EngineFixture {
protected:
    TimerTest() {
        RegisterEverything();
        SettingsStore::SetCurrent(store_.get());
        Scene("Empty", [](SceneSketch& s) { s.Object("Nothing"); });
        Scene("Countdown", [this](SceneSketch& s) { timer = &s.Add<Timer>(s.Object("Timer")); });
        Load("Empty");
        Frames(8);
    }
    ~TimerTest() override { SettingsStore::SetCurrent(nullptr); }

    static std::optional<float> Stored() {
        for (const auto& e : SettingsStore::Current().Entries()) {
            if (e.key != ProgressKeys::RemaningTime.name) continue;
            if (auto* f = std::get_if<float>(&e.value)) return *f;
        }
        return std::nullopt;
    }
    // Runs `frames` frames; returns each stored value with the frame (counted from 1 after the
    // call) that wrote it.
    std::map<int, float> Run(int frames) {
        std::map<int, float> writes;
        std::optional<float> last = Stored();
        for (int i = 1; i <= frames; ++i) {
            Frame();
            const auto now = Stored();
            if (now != last) writes[i] = *now;
            last = now;
        }
        return writes;
    }

    Timer* timer = nullptr;

private:
    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();
};

TEST_F(TimerTest, AFreshInstallIsTriggeredAtOnceAndStoresNothing) {
    Load("Countdown");
    EXPECT_EQ(timer->remaningTime, 10);  // the value at creation, until the first frame
    Frame();
    EXPECT_TRUE(timer->triger);
    EXPECT_EQ(timer->remaningTime, 600);  // re-armed in memory only
    EXPECT_TRUE(Run(300).empty());
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(TimerTest, ThreeStoredSecondsCountDownOneStepAtATime) {
    ProgressKeys::RemaningTime.Set(3.0f);
    Load("Countdown");
    // A step is due once its time has passed (not reached): 1 s and one frame apart at 64
    // frames a second.
    const std::map<int, float> writes = Run(200);
    EXPECT_EQ(writes, (std::map<int, float>{{1, 2.0f}, {66, 1.0f}, {131, 0.0f}}));
    EXPECT_TRUE(timer->triger);
    EXPECT_EQ(timer->remaningTime, 600);
    EXPECT_EQ(Stored(), 0.0f);  // the last step stays stored
}

TEST_F(TimerTest, TheCountIsTriggeredTheFrameAfterItsLastStep) {
    ProgressKeys::RemaningTime.Set(0.5f);
    Load("Countdown");
    Frame();
    EXPECT_FALSE(timer->triger);  // still above 0 when the frame began
    EXPECT_EQ(Stored(), -0.5f);
    Frame();
    EXPECT_TRUE(timer->triger);
}

TEST_F(TimerTest, NoStepWhileTheGameIsPaused) {
    ProgressKeys::RemaningTime.Set(5.0f);
    Load("Countdown");
    Frame();
    ASSERT_EQ(Stored(), 4.0f);
    Time::SetTimeScale(0);
    EXPECT_TRUE(Run(300).empty());
    Time::SetTimeScale(1);
    // Game time stood still, so the next step is as far away as before the pause.
    EXPECT_EQ(Run(70), (std::map<int, float>{{65, 3.0f}}));
}

TEST_F(TimerTest, ALaterObjectReadsTheStoredCount) {
    ProgressKeys::RemaningTime.Set(2.0f);
    Load("Countdown");
    Run(200);
    ASSERT_TRUE(timer->triger);

    Load("Countdown");  // a new object with 0 stored: triggered at once
    Frame();
    EXPECT_TRUE(timer->triger);
    EXPECT_EQ(Stored(), 0.0f);

    ProgressKeys::RemaningTime.Set(7.0f);  // only a positive value counts again
    Load("Countdown");
    Frame();
    EXPECT_FALSE(timer->triger);
    EXPECT_EQ(Stored(), 6.0f);
}

TEST_F(TimerTest, ShowCounterLogsWhenTheNextStepIsDue) {
    ProgressKeys::RemaningTime.Set(3.0f);
    Load("Countdown");
    timer->showCounter();
    Frame();  // game time 9/64 s: the next step is due 1 s later
    timer->showCounter();
    EXPECT_TRUE(Logged("Current Timer = 0"));
    EXPECT_TRUE(Logged("Current Timer = 1.140625"));
}

}  // namespace
}  // namespace od::test
