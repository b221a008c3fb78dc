// The six garage cars, as their templates build them, driven into a wall at 25 m/s: the front
// dents inwards where it hit and nothing is pushed out of the body.
#include <gtest/gtest.h>

#include <vector>

#include "boot/Boot.h"
#include "engine/core/LogSink.h"
#include "platform/BoxCollider.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/RigidBody.h"
#include "support/ShippedCar.h"
#include "world/MeshDamage.h"

namespace od::test {
namespace {

bool Hit() {
    for (const auto& line : engine::LogSink::Global().lines())
        if (line.find("Collision Entered") != std::string::npos) return true;
    return false;
}

TEST(CarDent, AHeadOnHitAt25DentsEachCarsFrontInwardsAndNothingOutwards) {
    for (const char* name : {"Hatch", "Pickup", "Coupe", "Rally", "Muscle", "Sport"}) {
        SCOPED_TRACE(name);
        RegisterEverything();
        engine::LogSink::Global().Clear();
        ShippedCar scene(name, {0, 0.8f, 0}, [](SceneSketch& s) {
            SceneObject& wall = s.Object("Wall");
            wall.transform().setPosition({0, 1.5f, 7});
            s.Add<BoxCollider>(wall).size = {6, 3, 1};
        });
        // As the game scenes fit it: the body's mesh alone.
        SceneObject& car = scene.car().gameObject();
        auto* body = car.transform().Find("Body")->gameObject().GetComponent<MeshFilter>();
        auto* damage = car.AddComponent<MeshDamage>();
        damage->optionalMeshList = {body};
        scene.Run(1);  // settled on its wheels
        ASSERT_FALSE(Hit());
        const std::vector<Vector3> before = body->mesh().vertices();
        Bounds bounds = body->mesh().bounds();
        bounds.extents = bounds.extents + Vector3{1e-3f, 1e-3f, 1e-3f};  // rounding only

        scene.car().rigidBody()->setVelocity({0, 0, 25});
        for (int i = 0; i < 100 && !Hit(); ++i)
            scene.Run(ShippedCar::kStep);
        ASSERT_TRUE(Hit());
        const std::vector<Vector3>& after = body->mesh().vertices();
        ASSERT_EQ(after.size(), before.size());
        int outside = 0, inwards = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            outside += bounds.Contains(after[i]) ? 0 : 1;
            inwards += before[i].z - after[i].z > 0.05f ? 1 : 0;
        }
        EXPECT_EQ(outside, 0);
        EXPECT_GE(inwards, 20);
    }
}

}  // namespace
}  // namespace od::test
