#pragma once

#include "platform/Collider.h"

namespace od {

template <class C>
class ClassBuilder;

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Watched<float> radius = 0.5f;  // m

    static void Describe(ClassBuilder<SphereCollider>& c);
};

}  // namespace od
