#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"

namespace od {

class SceneObject;

// The start line of a scene with no run controller (the Test Track): shows the car the garage
// chose (stored "Vehicle", 1..6) at this object's position and heading, as the game scene does
// at a level's spawn point, and leaves the other cars hidden.
class TrackStart : public Component {
public:
    std::vector<Ref<SceneObject>> Cars;  // the garage's cars in garage order, hidden in the scene

    void OnCreated() override;

    static void Describe(ClassBuilder<TrackStart>& c);
};

}  // namespace od
