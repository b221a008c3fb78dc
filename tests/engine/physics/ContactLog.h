#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace od::test {

// Notes every trigger and collision entry its object receives.
class ContactLog : public Component {
public:
    std::vector<std::string> triggers;  // the other collider's object, per entry
    std::vector<Collision> collisions;  // copies: pointers stay valid until the frame ends
    std::function<void(Collider&)> onTrigger;
    std::function<void(const Collision&)> onCollision;

    void OnTriggerEntered(Collider& other) override {
        triggers.push_back(other.gameObject().name());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEntered(const Collision& collision) override {
        collisions.push_back(collision);
        if (onCollision) onCollision(collision);
    }
};

}  // namespace od::test
