#pragma once

#include "platform/Collider.h"
#include "platform/Component.h"

namespace od {

// A marker volume that disappears at the first entry of anything and counts the entries in
// "NextTarget".
class NextPosition : public Component {
public:
    void OnTriggerEntered(Collider& other) override;
};

}  // namespace od
