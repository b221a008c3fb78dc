#pragma once

#include "platform/Collider.h"

namespace od {

template <class C>
class ClassBuilder;

// A cylinder with half-sphere ends, lying along one local axis.
class CapsuleCollider : public Collider {
public:
    Watched<float> radius = 0.5f;  // m
    Watched<float> height = 2.0f;  // m, end to end, caps included (never less than 2 × radius)
    Watched<int> direction = 1;    // axis of the length: 0 = x, 1 = y, 2 = z (other values act as 1)

    static void Describe(ClassBuilder<CapsuleCollider>& c);
};

}  // namespace od
