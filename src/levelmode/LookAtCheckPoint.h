#pragma once

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Fields.h"

namespace od {

// On the player vehicle: advances the current level's checkpoint chain. Entering the shown
// checkpoint hides it, adds 30 s to the run clock and shows the next one, and after the last
// the level's end point. A "GameOver" zone ends the run as a crash.
class LookAtCheckPoint : public Component {
public:
    int levelPrefs = 0;  // run time: the level read from "Level"
    int count = 0;       // run time: checkpoints passed in this run

    void OnStart() override;
    void OnTriggerEntered(Collider& other) override;

    static void Describe(ClassBuilder<LookAtCheckPoint>& c);

private:
    void PassCheckPoint(SceneObject& checkpoint);
};

}  // namespace od
