/*
 * Checks the speed readout in two ways: by driving a simulated car and comparing the label texts
 * with its speed, and by calling the static conversion with chosen speeds. The fixture installs an
 * in-memory settings store, and the driving test sets the unit before it builds each scene.
 */
#include "levelmode/Speedometer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/Boot.h"
#include "engine/store/SettingsStore.h"
#include "engine/vehicle/VehicleFixture.h"
#include "platform/Text.h"
#include "progress/ProgressKeys.h"

namespace od::test {
namespace {

// A car on flat ground and the speedometer of the HUD, reading whichever car is the player's.
class SpeedometerTest : public VehicleFixture {
protected:
    SpeedometerTest() {
        RegisterEverything();
        SettingsStore::SetCurrent(store_.get());
    }
    // Runs before store_ is destroyed, so the global pointer does not outlive the store.
    ~SpeedometerTest() override { SettingsStore::SetCurrent(nullptr); }

    VehicleController& Build() {
        return BuildTrack([this](SceneSketch& s) {
            SceneObject& hud = s.Object("Speedometer");
            Speedometer& meter = s.Add<Speedometer>(hud);
            speed = &s.Add<Text>(s.Object("Speed", &hud));
            unit = &s.Add<Text>(s.Object("Unit", &hud));
            meter.speedLabel = speed;
            meter.unitLabel = unit;
        });
    }

    // Both labels are null until Build, and each further Build points them at new ones.
    Text* speed = nullptr;
    Text* unit = nullptr;

private:
    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();
};

struct Units {
    int stored;            // "SpeedUnits"
    float perMetreSecond;  // shown units per m/s
    const char* name;
};

// Absent and 0 are km/h; 1 is mph.
const Units kUnits[] = {{0, 3.6f, "km/h"}, {1, 2.236936f, "mph"}};

TEST_F(SpeedometerTest, FollowsTheCarsSpeedInTheStoredUnits) {
    for (const Units& u : kUnits) {
        SCOPED_TRACE(u.name);
        ProgressKeys::SpeedUnits.Set(u.stored);
        VehicleController& car = Build();
        Seconds(1.5);  // settled on its wheels
        EXPECT_EQ(speed->text, "0");
        EXPECT_EQ(unit->text, u.name);
        Drive(car, 4, [](VehicleController& c) { c.throttleInput = 1; });
        const float expected = car.speed() * u.perMetreSecond;
        // Above 20 the 5% tolerance below exceeds 1 unit, more than the half unit that rounding
        // can shift the label.
        ASSERT_GT(expected, 20);  // really moving
        EXPECT_NEAR(std::stof(speed->text), expected, expected * 0.05f);
    }
}

TEST_F(SpeedometerTest, ReadingsRoundToWholeUnitsWhateverTheDirection) {
    EXPECT_EQ(Speedometer::Reading(10, false), 36);
    EXPECT_EQ(Speedometer::Reading(-10, false), 36);
    // 0.1 m/s is 0.36 km/h and rounds down; 0.15 m/s is 0.54 and rounds up.
    EXPECT_EQ(Speedometer::Reading(0.1f, false), 0);
    EXPECT_EQ(Speedometer::Reading(0.15f, false), 1);
    EXPECT_EQ(Speedometer::Reading(44.704f, true), 100);
}

}  // namespace
}  // namespace od::test
