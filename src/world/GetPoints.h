#pragma once

#include <span>
#include <vector>

#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od {

// On the vehicle the player drives: props it touches score once, show a short hit effect and,
// for some, start moving under physics. A prop that scored is retagged "Untagged".
class GetPoints : public Component {
public:
    static Ref<GetPoints> instance;  // the scene's GetPoints, the last one created

    Ref<SceneObject> foot;          // hit effect for footballs and cards
    Ref<SceneObject> tri;           // hit effect for bottles, boxes, targets and pipes
    Ref<SceneObject> vlc;           // hit effect for "vlc" props
    Ref<Transform> effectTemplate;  // copied where a target was hit

    int score = 0;                            // run time: points gathered in this run
    std::vector<Ref<SceneObject>> footballs;  // run time: every "cards" prop found at the start

    // What a scoring contact does besides showing its effect and scoring.
    enum class Change { None, ReleaseIt, ReleaseCards, KnockTargetDown };
    enum class Effect { Foot, Tri, Vlc };
    struct Rule {
        const char* tag;
        Effect effect;
        Change change;
        int points;
    };

    void OnCreated() override;
    void OnStart() override;
    void OnTriggerEntered(Collider& other) override;
    void OnCollisionEntered(const Collision& collision) override;

    static void Describe(ClassBuilder<GetPoints>& c);

private:
    // Hides every effect 1 s of game time later, whichever was shown.
    Routine off();

    void Score(std::span<const Rule> rules, SceneObject& prop);
    void Apply(Change change, SceneObject& prop);
    const Ref<SceneObject>& EffectOf(Effect effect) const;
};

}  // namespace od
