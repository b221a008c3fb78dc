#include "engine/audio/Listener.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Objects.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace od::engine {

namespace {
constexpr float kFullWithin = 12;  // m: as loud as it gets
constexpr float kWidest = 0.8f;    // the furthest to one side a sound is placed


// The camera heard from, kept while it stays live: searching the scene for it for every sound
// of every frame would cost more than the sound.
const Camera* Ear() {
    static Ref<Camera> ear;
    if (!ear || !ear->isActiveAndEnabled()) ear = FindObjectOfType<Camera>();
    return ear.get();
}
}  // namespace

Placement PlaceFromListener(Vector3 position) {
    const Camera* camera = Ear();
    if (!camera) return {};
    const Transform& ear = camera->transform();
    const Vector3 to = position - ear.position();
    const float distance = to.magnitude();
    Placement p;
    p.gain = distance <= kFullWithin ? 1.0f : kFullWithin / distance;
    if (distance > 0.01f) p.pan = std::clamp(Vector3::Dot(to / distance, ear.right()), -1.0f, 1.0f) * kWidest;
    return p;
}

}  // namespace od::engine
