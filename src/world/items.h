#pragma once

#include "platform/Collider.h"
#include "platform/Component.h"

namespace od {

// A zone that releases footballs: one that enters it moves under physics from then on. It keeps
// its tag, so it can still score once on the vehicle.
class items : public Component {
public:
    void OnTriggerEntered(Collider& other) override;
};

}  // namespace od
