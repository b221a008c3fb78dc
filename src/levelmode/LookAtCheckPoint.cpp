#include "levelmode/LookAtCheckPoint.h"

#include <algorithm>

#include "levelmode/HudCameraScript.h"
#include "levelmode/RunSteps.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "progress/ProgressKeys.h"

namespace od {

namespace {
constexpr float kCheckPointBonus = 30;  // s added to the run clock at each checkpoint
}  // namespace

void LookAtCheckPoint::OnStart() {
    Time::SetTimeScale(1);
    levelPrefs = ProgressKeys::Level.Get();
}

void LookAtCheckPoint::OnTriggerEntered(Collider& other) {
    SceneObject& entered = other.gameObject();
    if (entered.CompareTag("CheckPoint")) PassCheckPoint(entered);
    if (entered.CompareTag("GameOver")) {
        Log("okie");
        RunSteps::EndRun(0, 0, "Crash");
    }
}

void LookAtCheckPoint::PassCheckPoint(SceneObject& checkpoint) {
    HudCameraScript* run = HudCameraScript::instance.get();
    if (!run || run->levels.empty()) return;
    // The run controller has already said so when the stored level is out of range.
    const int last = static_cast<int>(run->levels.size());
    const LevelInfo& level =
        run->levels[static_cast<std::size_t>(std::clamp(levelPrefs, 1, last) - 1)];
    const int checkpoints = static_cast<int>(level.checkPoints.size());
    // Once the end point is shown the chain is over: a stray checkpoint changes nothing.
    if (count >= checkpoints) return;

    checkpoint.SetActive(false);
    Log("is triggerd");
    ++count;
    run->mytime += kCheckPointBonus;
    if (count == checkpoints)
        RunSteps::SetShown(level.EndPoint, true);
    else
        RunSteps::SetShown(level.checkPoints[static_cast<std::size_t>(count)], true);
}

void LookAtCheckPoint::Describe(ClassBuilder<LookAtCheckPoint>& c) {
    c.Field("levelPrefs", &LookAtCheckPoint::levelPrefs).Field("count", &LookAtCheckPoint::count);
}

}  // namespace od
