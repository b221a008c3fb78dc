/*
 * Polls the player vehicle each frame: a checkpoint count above `passed` makes Announce fill the
 * labels and zero `shownFor`, and Animate then advances that timer, restyling the labels until it
 * hides the panel and turns the timer negative. Once the triggers' `carr` is set, the banner takes
 * the panel's place. OnStart must come first, since it stores the full sizes and alphas that
 * Animate scales from.
 */
#include "levelmode/CourseMessages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levelmode/HudCameraScript.h"
#include "levelmode/LookAtCheckPoint.h"
#include "levelmode/RunSteps.h"
#include "levelmode/checkp.h"
#include "platform/Time.h"

namespace od {

namespace {

constexpr float kSmallestScale = 0.6f;  // of the full font size, when a message appears

SceneObject* PlayerVehicle() {
    HudCameraScript* run = HudCameraScript::instance.get();
    return run && run->target ? &run->target->gameObject() : nullptr;
}

// Checkpoints of the level being run, or 0 when no level is.
int CheckpointsOfRun() {
    HudCameraScript* run = HudCameraScript::instance.get();
    // `levelpref` counts from 1, so level 3 reads levels[2]; 0 or a value past the end gives no
    // total.
    if (!run || run->levelpref < 1 || run->levelpref > static_cast<int>(run->levels.size()))
        return 0;
    return static_cast<int>(run->levels[static_cast<std::size_t>(run->levelpref - 1)]
                                .checkPoints.size());
}

// Works from the stored full size and alpha, not the label's current ones, so successive frames do
// not compound: size 40 at scale 0.6 gives 24.
void Restyle(const Ref<Text>& label, int fullSize, float scale, float baseAlpha, float alpha) {
    if (!label) return;
    label->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fullSize) * scale)));
    label->color.a = baseAlpha * alpha;
}

}  // namespace

void CourseMessages::OnStart() {
    if (message) messageSize_ = message->fontSize, messageAlpha_ = message->color.a;
    if (bonus) bonusSize_ = bonus->fontSize, bonusAlpha_ = bonus->color.a;
    RunSteps::SetShown(panel, false);
    RunSteps::SetShown(finishBanner, false);
    // Checkpoints counted before this start are taken as announced, so the first update does not
    // report them.
    if (SceneObject* car = PlayerVehicle())
        if (const auto* chain = car->GetComponent<LookAtCheckPoint>()) passed = chain->count;
    if (HudCameraScript* run = HudCameraScript::instance.get()) lastClock = run->mytime;
}

void CourseMessages::OnUpdate() {
    HudCameraScript* run = HudCameraScript::instance.get();
    SceneObject* car = PlayerVehicle();
    if (!run || !car) return;
    if (const auto* chain = car->GetComponent<LookAtCheckPoint>(); chain && chain->count > passed) {
        // The clock moves by well under a second a frame, so what is left over whole is what
        // the gate added, whichever of the clock and this ran first in the frame.
        Announce(chain->count, run->mytime - lastClock);
        passed = chain->count;
    }
    lastClock = run->mytime;
    // Runs on every frame while `carr` is set and also drops a message announced just above, so
    // the banner wins over the last gate.
    if (const auto* triggers = car->GetComponent<checkp>(); triggers && triggers->carr) {
        RunSteps::SetShown(finishBanner, true);
        RunSteps::SetShown(panel, false);
        shownFor = -1;
    }
    Animate();
}

void CourseMessages::Announce(int count, float added) {
    const int total = CheckpointsOfRun();
    if (message) {
        message->text = "Checkpoint " + std::to_string(count);
        if (total > 0) message->text += "/" + std::to_string(total);
    }
    // Rounding removes the clock's own movement: 29.98 and 30.02 both give 30, while 0.02 gives 0
    // and hides the label.
    const long seconds = std::lround(added);
    if (bonus) {
        bonus->text = "+" + std::to_string(seconds) + " s";
        bonus->gameObject().SetActive(seconds > 0);
    }
    RunSteps::SetShown(panel, true);
    shownFor = 0;
}

void CourseMessages::Animate() {
    if (shownFor < 0) return;
    shownFor += Time::deltaTime();
    if (shownFor >= showSeconds) {
        RunSteps::SetShown(panel, false);
        shownFor = -1;
        return;
    }
    // With the defaults, 0.075 s in gives a scale of 0.8, and 1.35 s in gives half alpha; a zero
    // duration skips its phase instead of dividing by zero.
    const float grown = scaleInSeconds > 0 ? std::min(1.0f, shownFor / scaleInSeconds) : 1;
    const float scale = kSmallestScale + (1 - kSmallestScale) * grown;
    const float left = showSeconds - shownFor;
    const float alpha = fadeSeconds > 0 ? std::min(1.0f, left / fadeSeconds) : 1;
    Restyle(message, messageSize_, scale, messageAlpha_, alpha);
    Restyle(bonus, bonusSize_, scale, bonusAlpha_, alpha);
}

void CourseMessages::Describe(ClassBuilder<CourseMessages>& c) {
    c.Field("panel", &CourseMessages::panel)
        .Field("message", &CourseMessages::message)
        .Field("bonus", &CourseMessages::bonus)
        .Field("finishBanner", &CourseMessages::finishBanner)
        .Field("showSeconds", &CourseMessages::showSeconds)
        .Field("scaleInSeconds", &CourseMessages::scaleInSeconds)
        .Field("fadeSeconds", &CourseMessages::fadeSeconds)
        .Field("passed", &CourseMessages::passed)
        .Field("shownFor", &CourseMessages::shownFor)
        .Field("lastClock", &CourseMessages::lastClock);
}

}  // namespace od
