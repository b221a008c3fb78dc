#pragma once

#include <optional>
#include <vector>

#include "levelmode/GhostRun.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Fraction.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace od {

// The ghost of a level run. It records the player car's pose at every physics step of the run;
// when the run completes in a new best time it keeps that recording as the level's ghost. On a
// later run of the level (with "GhostEnabled" on) its own object becomes a translucent copy of
// the recorded car's look that drives the recorded run in step with the physics clock: it has
// no collider and no body, so it collides with nothing and triggers nothing.
class GhostCar : public Component {
public:
    // The scene's ghost; the run controller hands it the end of a completed run.
    static Ref<GhostCar> instance;

    Fraction opacity = 0.35f;  // of the ghost's colours, 0..1

    Ref<Transform> target;  // run time: the player car, recorded
    bool replaying = false;  // run time: a stored ghost drives this run

    void OnCreated() override;
    void OnStart() override;
    void OnStep() override;

    // The run completed in `seconds`: kept as the level's ghost when it beats the level's best
    // time (or there is none). Called before the best itself is stored.
    void RunCompleted(int seconds);

    static void Describe(ClassBuilder<GhostCar>& c);

private:
    std::optional<GhostRun> LoadGhost();
    void BuildLook(const SceneObject& car);
    // The ghost at its pose before physics step `step` of the recorded run.
    void Place(std::size_t step);

    bool recording_ = false;
    int level_ = 0;
    int vehicle_ = 0;
    std::vector<GhostPose> poses_;  // this run's
    std::optional<GhostRun> ghost_;  // the stored best's
    std::size_t step_ = 0;
};

}  // namespace od
