#pragma once

#include <vector>

#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace od {

// On every drivable vehicle of "GamePlay": turns the volumes the vehicle drives into, by tag
// (and for balloons by name), into score, short effects, nitro pickups, the finish and a
// failure, and runs the nitro flame while the nitro is held.
class checkp : public Component {
public:
    // A nitro pickup was taken; the nitro controls read and clear it. Outlives scene loads.
    static bool ns_pick;

    Ref<AudioSource> checkpoint;             // sound of a checkpoint
    Ref<SceneObject> coinpartcle;            // coin pickup effect
    Ref<SceneObject> noshit;                 // nitro pickup effect
    std::vector<Ref<SceneObject>> particls;  // ball-hit effects, one chosen at random per hit
    Ref<ParticleSystem> system;              // the nitro flame

    Ref<SceneObject> currtparticle;  // run time: the effect of the latest ball hit
    Ref<SceneObject> des;            // run time: the latest ball hit
    Ref<SceneObject> carr;           // run time: this vehicle, recorded at the finish

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEntered(Collider& other) override;

    // The finish pose, 0.75 s after the finish: the vehicle stops where it is.
    void waittorig();

    static void Describe(ClassBuilder<checkp>& c);

private:
    // Each waits in game time, so a pause holds them.
    Routine waitcoin();
    Routine waitnos();
    Routine waitfor();
    Routine waitparticl();
    Routine wait();

    void HitBall(SceneObject& ball);
};

}  // namespace od
