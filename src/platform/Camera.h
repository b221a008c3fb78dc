#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace od {

template <class C>
class ClassBuilder;

// A view into the world from its object's transform, looking along its +z. The renderer draws
// every live camera in order of depth, the highest last, so a showroom camera can sit over a
// backdrop camera.
class Camera : public Component {
public:
    float fieldOfView = 60;                        // vertical, degrees
    float nearClipPlane = 0.3f;                    // m
    float farClipPlane = 1000;                     // m
    Color backgroundColor{0.53f, 0.72f, 0.9f, 1};  // where nothing is drawn (sky)
    float depth = 0;                               // drawing order; higher draws later

    static void Describe(ClassBuilder<Camera>& c);
};

}  // namespace od
