/*
 * Places and activates one car when created, copying this object's position and rotation.
 */
#include "world/TrackStart.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "progress/ProgressKeys.h"

namespace od {

void TrackStart::OnCreated() {
    const int n = ValidChoice(ProgressKeys::Vehicle, static_cast<int>(Cars.size()));
    // With an empty list the range is 1..0, so no number passes and Cars is never indexed.
    if (n < 1 || n > static_cast<int>(Cars.size())) return;
    SceneObject* car = Cars[static_cast<std::size_t>(n - 1)].get();
    if (!car) return;
    car->transform().setPosition(transform().position());
    car->transform().setRotation(transform().rotation());
    car->SetActive(true);
}

void TrackStart::Describe(ClassBuilder<TrackStart>& c) {
    c.Field("Cars", &TrackStart::Cars);
}

}  // namespace od
