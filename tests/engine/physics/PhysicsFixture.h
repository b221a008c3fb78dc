#pragma once

#include <functional>
#include <string>

#include "ContactLog.h"
#include "platform/BoxCollider.h"
#include "platform/RigidBody.h"
#include "platform/SphereCollider.h"
#include "support/EngineFixture.h"

namespace od::test {

// Shorthands for building tiny worlds.
inline SceneObject& At(SceneSketch& s, std::string name, Vector3 position,
                       SceneObject* parent = nullptr) {
    SceneObject& o = s.Object(std::move(name), parent);
    o.transform().setLocalPosition(position);
    return o;
}
inline BoxCollider& Box(SceneSketch& s, SceneObject& o, Vector3 size, bool trigger = false) {
    auto& c = s.Add<BoxCollider>(o);
    c.size = size;
    c.isTrigger = trigger;
    return c;
}
inline SphereCollider& Ball(SceneSketch& s, SceneObject& o, float radius, bool trigger = false) {
    auto& c = s.Add<SphereCollider>(o);
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
}
inline RigidBody& Body(SceneSketch& s, SceneObject& o, bool gravity = true,
                       bool kinematic = false) {
    auto& b = s.Add<RigidBody>(o);
    b.useGravity = gravity;
    b.isKinematic = kinematic;
    return b;
}
// A 20 m × 20 m floor whose top face is y = 0.
inline SceneObject& Ground(SceneSketch& s) {
    SceneObject& g = At(s, "ground", {0, -0.5f, 0});
    Box(s, g, {20, 1, 20});
    return g;
}

// Engine frames of exactly one physics step each.
class PhysicsFixture : public EngineFixture {
protected:
    static constexpr double kStep = 0.02;  // s, the fixed step

    void Steps(int n) { Frames(n, kStep); }
    void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }

    // Loads a scene made by `build` at once.
    void Build(std::function<void(SceneSketch&)> build) {
        Scene("physics", std::move(build));
        Load("physics");
    }
};

}  // namespace od::test
