#pragma once

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/RigidBody.h"
#include "platform/Routine.h"

namespace od {

// A nitro pad: a trigger volume that pushes the "Player" vehicle driving into it forward for
// 2 s of game time and shows the vehicle's pad-boost effect (its child 2) meanwhile. Driving in
// again during a push does not lengthen it.
class nos : public Component {
public:
    Ref<RigidBody> cr;  // run time: the body of what entered
    bool bost = false;  // run time: a push is running

    void OnTriggerEntered(Collider& other) override;
    void OnStep() override;

    static void Describe(ClassBuilder<nos>& c);

private:
    // Ends the push 2 s after it was started; one is started on every step of a push.
    Routine Wait();
};

}  // namespace od
