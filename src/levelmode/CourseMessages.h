#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace od {

// The HUD's short messages of a level run: "Checkpoint 2/5" with the seconds the gate added
// ("+30 s") for a moment after each gate, scaling in and fading out, and the "FINISH" banner
// from the finish until the run ends. It watches the player vehicle's checkpoint chain and
// course triggers, so neither needs to know it is there.
class CourseMessages : public Component {
public:
    Ref<SceneObject> panel;         // the checkpoint message, shown while one is up
    Ref<Text> message;              // "Checkpoint 2/5"
    Ref<Text> bonus;                // "+30 s"; hidden when a gate adds no time
    Ref<SceneObject> finishBanner;  // shown from the finish on
    float showSeconds = 1.5f;       // s of game time a checkpoint message stays up
    float scaleInSeconds = 0.15f;   // s the message takes to grow to its full size
    float fadeSeconds = 0.3f;       // s at the end over which it fades out

    int passed = 0;        // run time: checkpoints already announced
    float shownFor = -1;   // run time: s the current message has been up; negative when none
    float lastClock = 0;   // run time: the run clock at the previous frame (s)

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(ClassBuilder<CourseMessages>& c);

private:
    void Announce(int count, float added);
    void Animate();

    int messageSize_ = 0, bonusSize_ = 0;  // the labels' own font sizes
    float messageAlpha_ = 1, bonusAlpha_ = 1;
};

}  // namespace od
