// The six garage cars' bodies as their templates build them: each of its kind's size, its
// wheels clear of the body, its rear lights lit while it brakes.
#include "platform/CarBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/mesh/CarBodyMesh.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "support/ShippedCar.h"

namespace od::test {
namespace {

struct Kind {
    const char* car;
    float length, width, height;  // m over all, standing on its wheels
};
// Proportions of each kind of car.
const Kind kKinds[] = {
    {"Hatch", 3.9f, 1.75f, 1.45f}, {"Pickup", 5.2f, 1.96f, 1.8f}, {"Coupe", 4.4f, 1.8f, 1.3f},
    {"Rally", 4.2f, 1.8f, 1.4f},   {"Muscle", 4.8f, 1.9f, 1.35f}, {"Sport", 4.3f, 1.94f, 1.15f},
};

// One shipped car that has come to rest on the ground. The accessors look the body and its mesh up
// again at each call, and use the result at once, so the car must have a CarBody among its
// children with a MeshFilter beside it.
class Standing {
public:
    // The comma expression registers the car parts before the scene member is built, which a
    // statement in the constructor body would be too late for.
    explicit Standing(const char* car) : scene_((RegisterCarParts(), car), {0, 0.8f, 0}) {
        scene_.Run(2);  // settled on its wheels
    }
    VehicleController& car() { return scene_.car(); }
    ShippedCar& scene() { return scene_; }
    CarBody& body() { return *car().GetComponentInChildren<CarBody>(); }
    const Mesh& mesh() { return body().GetComponent<MeshFilter>()->mesh(); }

private:
    ShippedCar scene_;
};

TEST(CarBody, EachCarIsTheSizeOfItsKindAndOneBodyMeshFineEnoughToDent) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.car);
        Standing standing(k.car);
        const Transform& body = standing.body().transform();
        const Mesh& mesh = standing.mesh();
        EXPECT_GE(mesh.vertexCount(), 300);
        // Front starts far back and rear far ahead, so the first vertex replaces both.
        float top = 0, flank = 0, front = -9, rear = 9;
        for (const Vector3& v : mesh.vertices()) {
            top = std::max(top, body.TransformPoint(v).y);  // the ground is at 0
            // Width counts only vertices more than 6 cm below the belt line, so whatever sticks
            // out higher up does not widen the car.
            if (v.y < standing.body().beltLine - 0.06f) flank = std::max(flank, std::fabs(v.x));
            front = std::max(front, v.z);
            rear = std::min(rear, v.z);
        }
        EXPECT_NEAR(front - rear, k.length, 0.02f);
        // The flank is the distance from the centre line to one side, so a Hatch of 1.75 m needs
        // 0.875 here.
        EXPECT_NEAR(2 * flank, k.width, 0.02f);
        // Height is measured from the ground in world space and so includes how the car sits on
        // its wheels, while length and width come from the body's own axes. Hence the wider
        // tolerance.
        EXPECT_NEAR(top, k.height, 0.08f);
    }
}

TEST(CarBody, NoPartOfTheBodyReachesIntoAWheel) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.car);
        Standing standing(k.car);
        VehicleController& car = standing.car();
        const Transform& body = standing.body().transform();
        for (const auto& wheel : car.wheels) {
            const Vector3 hub = car.transform().InverseTransformPoint(wheel->position());
            int inside = 0;
            for (const Vector3& v : standing.mesh().vertices()) {
                // Goes from body space through world space into the car's space, where the hub is
                // also given. There x runs along the axle, so the wheel is a plain cylinder.
                const Vector3 p = car.transform().InverseTransformPoint(body.TransformPoint(v));
                const float across = std::fabs(p.x - hub.x);
                const float round = std::hypot(p.y - hub.y, p.z - hub.z);
                // A vertex is inside only if it is within half the tyre's width along the axle and
                // also within the radius around it.
                if (across < car.wheelWidth * 0.5f && round < car.wheelRadius) ++inside;
            }
            EXPECT_EQ(inside, 0) << wheel->name();
        }
    }
}

TEST(CarBody, TheRearLightsLightUpWhileBraking) {
    Standing standing("Hatch");
    VehicleController& car = standing.car();
    // Counts the vertices that have exactly the lit colour, reading the mesh afresh at each call.
    auto lit = [&] {
        const auto& colors = standing.mesh().colors();
        return std::count(colors.begin(), colors.end(), engine::kRearLightOn);
    };
    standing.scene().Run(1, [&] { car.throttleInput = 1; });
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(standing.body().braking());
    standing.scene().Run(0.5, [&] {
        car.throttleInput = 0;
        car.brakeInput = 1;
    });
    EXPECT_GT(lit(), 8);
    EXPECT_TRUE(standing.body().braking());
    standing.scene().Run(0.5, [&] { car.brakeInput = 0; });
    EXPECT_EQ(lit(), 0);
}

}  // namespace
}  // namespace od::test
