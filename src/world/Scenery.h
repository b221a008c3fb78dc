#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Mesh.h"
#include "platform/Vector3.h"

namespace od {

// One piece of a place's scenery: a unit shape stretched to `size`, turned and placed in the
// space of the object that shows it.
struct SceneryPart {
    static constexpr const char* kRecordName = "SceneryPart";
    // Box, Cylinder and Sphere as the mesh primitives (stretched: a sphere may be an egg);
    // Cone a cylinder drawn to a point at the top; Wedge a box whose top is a ridge along z
    // (a gable roof).
    enum class Shape { Box, Cylinder, Sphere, Cone, Wedge };

    Shape shape = Shape::Box;
    Vector3 position{0, 0, 0};  // m, the shape's centre
    Vector3 rotation{0, 0, 0};  // degrees, Euler angles as a transform's
    Vector3 size{1, 1, 1};      // m along the shape's own axes
    Color color = Color::white();

    static void Describe(RecordBuilder<SceneryPart>& b);
};

// Static scenery drawn as one mesh: when created it merges its parts, each in its own colour
// (per vertex) and a little lighter or darker than the next, into the mesh of the MeshFilter
// on its object. A whole district then costs one draw and one object; what should block a car
// has colliders of its own elsewhere.
class Scenery : public Component {
public:
    std::vector<SceneryPart> parts;  // what the mesh is made of
    float jitter = 0.06f;            // largest brightness change per part, as a share (0..1)
    int seed = 1;                    // picks the changes: the same seed, the same look
    int segments = 8;                // around cylinders, cones and spheres: low poly

    void OnCreated() override;

    // The merged mesh of `parts`, vertices and triangles in the parts' order.
    Mesh Build() const;

    static void Describe(ClassBuilder<Scenery>& c);
};

template <>
struct EnumTraits<SceneryPart::Shape> {
    static constexpr const char* name = "SceneryShape";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"Box", "Cylinder", "Sphere", "Cone", "Wedge"};
        return n;
    }
};

}  // namespace od
