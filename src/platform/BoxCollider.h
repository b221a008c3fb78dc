#pragma once

#include "platform/Collider.h"

namespace od {

template <class C>
class ClassBuilder;

class BoxCollider : public Collider {
public:
    Watched<Vector3> size = Vector3{1, 1, 1};  // m, full edge lengths in the object's local space

    static void Describe(ClassBuilder<BoxCollider>& c);
};

}  // namespace od
