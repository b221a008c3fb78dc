#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace od {

// The scene's register of balloons: the course triggers show balloon i when the vehicle passes
// the balloon trigger named "c<i+1>b<i+1>".
class ballonmovement : public Component {
public:
    static Ref<ballonmovement> instance;  // the scene's register, the last one created

    std::vector<Ref<SceneObject>> ballons;  // balloon i at i

    void OnCreated() override;

    static void Describe(ClassBuilder<ballonmovement>& c);
};

}  // namespace od
