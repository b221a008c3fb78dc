#include "platform/VehicleCamera.h"

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/Camera.h"
#include "platform/Mathf.h"
#include "platform/Time.h"

namespace od::test {
namespace {

// A chase camera and a car moved by hand (no rigid body), at 64 frames per second.
class VehicleCameraTest : public VehicleFixture {
protected:
    void Build() {
        Scene("chase", [this](SceneSketch& s) {
            SceneObject& car = s.Object("car");
            car.transform().setLocalPosition({10, 0.4f, 20});
            car.transform().setLocalRotation(Quaternion::Euler(0, 90, 0));
            this->car = &s.Add<VehicleController>(car);
            SceneObject& eye = s.Object("camera");
            s.Add<Camera>(eye);
            camera = &s.Add<VehicleCamera>(eye);
        });
        Load("chase");
        Frame();
    }

    // Where the camera stands round the car: horizontal distance, height above it, heading.
    float Behind() const {
        Vector3 d = car->transform().position() - camera->transform().position();
        d.y = 0;
        return d.magnitude();
    }
    float Above() const { return camera->transform().position().y - car->transform().position().y; }
    float Heading() const {
        const Vector3 d = car->transform().position() - camera->transform().position();
        return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    }

    VehicleController* car = nullptr;
    VehicleCamera* camera = nullptr;
};

TEST_F(VehicleCameraTest, StartsBehindTheCarLookingAtIt) {
    Build();
    EXPECT_EQ(VehicleCamera::instance.get(), camera);
    EXPECT_EQ(camera->target.get(), &car->transform());
    EXPECT_NEAR(Behind(), camera->thirdPersonDistance, 1e-4f);
    EXPECT_NEAR(Above(), camera->thirdPersonHeight, 1e-4f);
    EXPECT_NEAR(Heading(), 90, 1e-3f);  // the car faces +x; the camera looks along it
    const Vector3 aim = car->transform().position() + Vector3::up() * camera->lookAtHeight;
    EXPECT_LT(Vector3::Angle(camera->transform().forward(), aim - camera->transform().position()),
              0.01f);
}

TEST_F(VehicleCameraTest, ADistanceChangeShowsInTheNextFrame) {
    Build();
    camera->thirdPersonDistance = 10;
    Frame();
    EXPECT_NEAR(Behind(), 10, 1e-4f);
}

TEST_F(VehicleCameraTest, ItSwingsRoundATurningCarSmoothly) {
    Build();
    car->transform().setRotation(Quaternion::Euler(0, 180, 0));
    Frame();
    // Part of the way round after one frame, behind again after a few seconds.
    EXPECT_GT(Heading(), 90.5f);
    EXPECT_LT(Heading(), 100);
    EXPECT_NEAR(Behind(), camera->thirdPersonDistance, 1e-4f);
    Frames(64 * 4);
    EXPECT_NEAR(std::fabs(Heading()), 180, 0.5f);
}

TEST_F(VehicleCameraTest, PausedItStandsStill) {
    Build();
    Time::SetTimeScale(0);
    Frame();
    const Vector3 before = camera->transform().position();
    car->transform().setRotation(Quaternion::Euler(0, 180, 0));
    car->transform().setPosition(car->transform().position() + Vector3{0, 2, 0});
    Frames(10);
    // It keeps its distance behind the car but neither swings nor climbs.
    EXPECT_NEAR(Heading(), 90, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, before.y, 1e-4f);
    Time::SetTimeScale(1);
}

TEST_F(VehicleCameraTest, AJumpOrANewCarIsCutTo) {
    Build();
    car->transform().setPosition({500, 0.4f, 500});
    Frame();
    EXPECT_NEAR(Behind(), camera->thirdPersonDistance, 1e-4f);
    EXPECT_NEAR(Above(), camera->thirdPersonHeight, 1e-4f);
}

}  // namespace
}  // namespace od::test
