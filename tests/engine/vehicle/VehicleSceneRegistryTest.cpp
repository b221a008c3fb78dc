/*
 * Checks which car VehicleSceneRegistry names as the active player vehicle while cars are shown,
 * hidden, paused, marked as traffic or destroyed, and after another scene is loaded. Each test
 * first calls BuildGarage, which loads a scene of hidden cars and keeps pointers to them; the test
 * then changes those cars and compares the registry's static answer with one of the pointers or
 * with null.
 */
#include "platform/VehicleSceneRegistry.h"

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/Objects.h"

namespace od::test {
namespace {

// Six cars hidden at load, as the game scene has them; the run controller shows one.
class VehicleSceneRegistryTest : public VehicleFixture {
protected:
    void BuildGarage() {
        Scene("garage", [this](SceneSketch& s) {
            FlatGround(s);
            for (int i = 0; i < 3; ++i) {
                VehicleController& car =
                    BuildCar(s, {static_cast<float>(i) * 5, 0.6f, 0}, 0, "car" + std::to_string(i));
                // Hidden while the scene is still being built, so the load leaves no car shown and
                // each test sets the order of showing itself.
                car.gameObject().SetActive(false);
                cars[i] = &car;
            }
        });
        Load("garage");
    }
    VehicleController* cars[3] = {};
};

TEST_F(VehicleSceneRegistryTest, NoShownCarNoActiveVehicle) {
    BuildGarage();
    EXPECT_EQ(VehicleSceneRegistry::activePlayerVehicle(), nullptr);
}

TEST_F(VehicleSceneRegistryTest, TheCarShownLastIsTheActiveOne) {
    BuildGarage();
    cars[2]->gameObject().SetActive(true);
    cars[0]->gameObject().SetActive(true);
    EXPECT_EQ(VehicleSceneRegistry::activePlayerVehicle(), cars[0]);
    // Hidden again, it hands over to the one shown before it.
    cars[0]->gameObject().SetActive(false);
    EXPECT_EQ(VehicleSceneRegistry::activePlayerVehicle(), cars[2]);
}

TEST_F(VehicleSceneRegistryTest, APausedCarIsStillTheActiveOne) {
    BuildGarage();
    cars[1]->gameObject().SetActive(true);
    // Only the component is disabled. The game object stays active, and that is what must keep the
    // car in the registry.
    cars[1]->SetEnabled(false);
    EXPECT_EQ(VehicleSceneRegistry::activePlayerVehicle(), cars[1]);
}

TEST_F(VehicleSceneRegistryTest, OnlyPlayerVehiclesAreNamed) {
    BuildGarage();
    cars[0]->gameObject().SetActive(true);
    // Cleared before the car is shown: as a player vehicle, the car shown last would take over
    // from cars[0].
    cars[1]->isPlayerVehicle = false;  // traffic
    cars[1]->gameObject().SetActive(true);
    EXPECT_EQ(VehicleSceneRegistry::activePlayerVehicle(), cars[0]);
}

TEST_F(VehicleSceneRegistryTest, ADestroyedCarIsGoneAtTheEndOfTheFrame) {
    BuildGarage();
    cars[1]->gameObject().SetActive(true);
    Destroy(&cars[1]->gameObject());
    EXPECT_EQ(VehicleSceneRegistry::activePlayerVehicle(), cars[1]);  // still there this frame
    Steps(1);
    EXPECT_EQ(VehicleSceneRegistry::activePlayerVehicle(), nullptr);
}

TEST_F(VehicleSceneRegistryTest, ALoadedSceneLeavesNoVehicleBehind) {
    BuildGarage();
    cars[1]->gameObject().SetActive(true);
    Scene("empty", [](SceneSketch&) {});
    Load("empty");
    EXPECT_EQ(VehicleSceneRegistry::activePlayerVehicle(), nullptr);
}

}  // namespace
}  // namespace od::test
