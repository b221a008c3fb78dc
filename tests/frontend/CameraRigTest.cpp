// The garage's camera components: the drag orbit, the circling camera and the timed turn.
#include <gtest/gtest.h>

#include "boot/Boot.h"
#include "engine/input/InputSystem.h"
#include "frontend/MouseOrbitScript.h"
#include "frontend/lerpcamera.h"
#include "frontend/rotatecamera.h"
#include "platform/Camera.h"
#include "platform/DragEvents.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class CameraRigTest : public EngineFixture {
protected:
    CameraRigTest() {
        RegisterEverything();
        engine::InputSystem::Global().Reset();
        engine().hooks().sampleInput = [this] { engine::InputSystem::Global().Sample(input); };
        Scene("Orbit", [this](SceneSketch& s) {
            SceneObject& target = s.Object("Turntable");
            target.transform().setPosition({0, 1, 0});
            SceneObject& cam = s.Object("GarageCamera");
            cam.transform().setRotation(Quaternion::Euler(startPitch, 30, 0));
            camera = &s.Add<Camera>(cam);
            orbit = &s.Add<MouseOrbitScript>(cam);
            orbit->target = &target.transform();
            if (withBody) body = &s.Add<RigidBody>(cam);
            if (withDragArea) drags = &s.Add<DragEvents>(s.Object("DragArea"));
        });
    }
    ~CameraRigTest() override { engine::InputSystem::Global().Reset(); }

    // A drag this frame: the pointer moves by `pixels` and the drag area reports it.
    void Drag(Vector2 pixels) {
        input.mousePosition = input.mousePosition + pixels;
        DuringUi([this] { drags->Dispatch(DragEvents::Kind::Drag, {}); });
        Frame();
    }

    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    SceneObject* FindObject(const std::string& name) {
        SceneObject* found = nullptr;
        world().Visit(true, [&](SceneObject& o) {
            if (o.name() == name) found = &o;
            return found == nullptr;
        });
        return found;
    }

    float startPitch = 10;
    bool withDragArea = true;
    bool withBody = false;
    RigidBody* body = nullptr;
    engine::InputState input;
    Camera* camera = nullptr;
    MouseOrbitScript* orbit = nullptr;
    DragEvents* drags = nullptr;
};

TEST(ClampAngle, WrapsOnceThenClamps) {
    struct Row {
        float angle, min, max, result;
    };
    const Row rows[] = {
        {10, -20, 80, 10},          // inside
        {-370, -20, 80, -10},       // one turn added
        {-400, -20, 80, -20},       // wrapped, then clamped
        {370, -20, 80, 10},         // one turn taken off
        {350, -20, 80, 80},         // no wrap between -360 and 360: a pitch read as 350
        {-360, -1000, 1000, -360},  // the bounds themselves are not wrapped
        {725, -1000, 1000, 365},    // a single wrap only
        {-725, -1000, 1000, -365},
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(MouseOrbitScript::ClampAngle(r.angle, r.min, r.max), r.result) << r.angle;
}

TEST_F(CameraRigTest, StartTakesTheOrientationTheCameraTheBodyAndTheTimeScale) {
    startPitch = -10;  // tilted up: reads back as 350
    withBody = true;
    Time::SetTimeScale(0);
    Load("Orbit");
    EXPECT_FALSE(body->freezeRotation);
    Frame();
    EXPECT_TRUE(body->freezeRotation);
    EXPECT_FLOAT_EQ(orbit->x, 30 + MouseOrbitScript::kIdleTurn);
    EXPECT_FLOAT_EQ(orbit->y, 80);  // 350 is above the limit, not -10
    EXPECT_EQ(orbit->cam.get(), camera);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(CameraRigTest, IdleTurningIsAFixedStepPerFrame) {
    struct Row {
        double frameSeconds;
        int frames;
    };
    const Row rows[] = {
        {1.0 / 64, 100},  // fast frames
        {1.0 / 16, 100},  // slow frames turn just as far per frame
        {1.0 / 64, 400},
    };
    for (const Row& r : rows) {
        Load("Orbit");
        Frames(r.frames, r.frameSeconds);
        EXPECT_NEAR(orbit->x, 30 + 0.04 * r.frames, 1e-3) << r.frames << " frames";
        EXPECT_FALSE(orbit->isDrag);
    }
}

TEST_F(CameraRigTest, DraggingTurnsButThePitchStaysWithinItsLimits) {
    Load("Orbit");
    Frame();
    const float yaw = orbit->x;
    Drag({10, 0});  // 10 px right: 1 axis unit
    EXPECT_TRUE(orbit->isDrag);
    EXPECT_TRUE(Logged("Drag"));
    EXPECT_FLOAT_EQ(orbit->x, yaw + 1 * 250 * 0.02f);

    float lowest = 1000, highest = -1000;
    for (int i = 0; i < 20; ++i) {  // far upwards, then far downwards
        Drag({0, i < 10 ? 400.0f : -400.0f});
        lowest = std::min(lowest, orbit->y);
        highest = std::max(highest, orbit->y);
    }
    EXPECT_FLOAT_EQ(lowest, -20);
    EXPECT_FLOAT_EQ(highest, 80);

    DuringUi([this] { drags->Dispatch(DragEvents::Kind::EndDrag, {}); });
    Frame();
    EXPECT_FALSE(orbit->isDrag);
}

TEST_F(CameraRigTest, WithoutADragAreaTheCameraOnlyTurnsByItself) {
    withDragArea = false;
    Load("Orbit");
    Frames(10);
    EXPECT_FALSE(orbit->isDrag);
    EXPECT_NEAR(orbit->x, 30 + 0.4f, 1e-4);
}

TEST_F(CameraRigTest, TheCameraSettlesOnItsOrbit) {
    Load("Orbit");
    Frames(200);
    const Transform& t = orbit->transform();
    // The aim moves on 0.04 degrees a frame, so the camera trails it by a steady
    // 0.04 × (1 - t) / t degrees, t = 15 / 64: about 0.13 degrees, 2 cm at 10 m.
    EXPECT_LT(Vector3::Distance(t.position(), orbit->position), 0.03f);
    EXPECT_NEAR(Vector3::Distance(t.position(), {0, 1, 0}), 10, 1e-3);
    EXPECT_LT(Quaternion::Angle(t.rotation(), orbit->rotation), 0.15f);
}

TEST_F(CameraRigTest, RotateCameraCirclesItsTargetAtFortyDegreesASecond) {
    Scene("Circle", [](SceneSketch& s) {
        SceneObject& centre = s.Object("Centre");
        centre.transform().setPosition({0, 0, 5});
        SceneObject& cam = s.Object("MenuCamera");
        cam.transform().setPosition({0, 2, -5});
        s.Add<rotatecamera>(cam).target = &centre.transform();
    });
    Load("Circle");
    Frame();
    SceneObject* cam = FindObject("MenuCamera");
    ASSERT_NE(cam, nullptr);
    const Vector3 before = cam->transform().position();
    Frames(64);  // one second
    const Vector3 after = cam->transform().position();
    const Vector3 a = before - Vector3{0, 0, 5}, b = after - Vector3{0, 0, 5};
    EXPECT_NEAR(Vector3::Angle({a.x, 0, a.z}, {b.x, 0, b.z}), 40, 1e-2);
    EXPECT_NEAR(after.y, 2, 1e-4);
    // Still looking at the centre.
    const Vector3 toCentre = (Vector3{0, 0, 5} - after).normalized();
    EXPECT_NEAR(Vector3::Dot(cam->transform().forward(), toCentre), 1, 1e-4);
}

TEST_F(CameraRigTest, LerpCameraTurnsOverTheFirstTenSecondsOfTheGame) {
    Scene("Turn", [](SceneSketch& s) {
        SceneObject& from = s.Object("From");
        SceneObject& to = s.Object("To");
        to.transform().setRotation(Quaternion::Euler(0, 90, 0));
        auto& turn = s.Add<lerpcamera>(s.Object("SplashCamera"));
        turn.from = &from.transform();
        turn.to = &to.transform();
    });
    Load("Turn");
    Run(5);
    SceneObject* cam = FindObject("SplashCamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 45, 0.5);  // halfway, by game time
    Run(5);
    EXPECT_LT(Quaternion::Angle(cam->transform().rotation(), Quaternion::Euler(0, 90, 0)), 1e-2);

    // A scene loaded later shows the end orientation from its first frame.
    Load("Turn");
    Frame();
    cam = FindObject("SplashCamera");
    EXPECT_LT(Quaternion::Angle(cam->transform().rotation(), Quaternion::Euler(0, 90, 0)), 1e-2);
}

}  // namespace
}  // namespace od::test
