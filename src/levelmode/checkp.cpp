#include "levelmode/checkp.h"

#include <array>
#include <string_view>

#include "levelmode/HudCameraScript.h"
#include "levelmode/RunSteps.h"
#include "platform/Audio.h"
#include "platform/Objects.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"
#include "platform/TouchControls.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "world/ballonmovement.h"

namespace od {

using RunSteps::SetShown;

bool checkp::ns_pick = false;

namespace {

constexpr float kFreezeDelay = 0.75f;  // s of game time from the finish to the finish pose
constexpr double kFinishDelay = 7;     // s of game time from the finish to the completion
constexpr double kCoinEffect = 0.6;    // s the coin effect stays
constexpr double kNitroEffect = 1;     // s the nitro pickup effect stays
constexpr double kBallEffect = 0.5;    // s a ball-hit effect stays
constexpr double kBallLife = 4;        // s a hit ball stays in the scene

// Balloon trigger names, balloon i at i.
constexpr std::array<std::string_view, 5> kBalloonTriggers{"c1b1", "c2b2", "c3b3", "c4b4", "c5b5"};

void AddScore() {
    if (auto* run = HudCameraScript::instance.get()) run->scoreadd();
}

void SetKinematic(SceneObject& object, bool kinematic) {
    if (auto* body = object.GetComponent<RigidBody>()) body->isKinematic = kinematic;
}

void ShowBalloon(const SceneObject& trigger) {
    auto* balloons = ballonmovement::instance.get();
    if (!balloons) return;
    for (std::size_t i = 0; i < kBalloonTriggers.size(); ++i) {
        if (trigger.name() != kBalloonTriggers[i]) continue;
        if (i < balloons->ballons.size()) SetShown(balloons->ballons[i], true);
        return;
    }
}

}  // namespace

void checkp::OnStart() {
    Audio::SetPaused(false);
    SetKinematic(gameObject(), false);
    Time::SetTimeScale(1);
}

void checkp::OnUpdate() {
    if (!system) return;
    if (TouchControls::nos)
        system->Play(true);
    else
        system->Stop(true, true);  // cleared, so no flame lingers after the release
}

// Every row is tested, in this order; a scene object carries one tag.
void checkp::OnTriggerEntered(Collider& other) {
    SceneObject& entered = other.gameObject();
    if (entered.CompareTag("CheckPoint")) {
        if (checkpoint) checkpoint->Play();
        AddScore();
        entered.SetActive(false);
    }
    if (entered.CompareTag("coin")) {
        SetShown(coinpartcle, true);
        AddScore();
        entered.SetActive(false);
        StartRoutine(waitcoin());
    }
    if (entered.CompareTag("nospick")) {
        entered.SetActive(false);
        SetShown(noshit, true);
        ns_pick = true;
        StartRoutine(waitnos());
    }
    if (entered.CompareTag("Finish")) {
        carr = &gameObject();
        if (auto* run = HudCameraScript::instance.get()) SetShown(run->controls, false);
        Invoke("waittorig", kFreezeDelay);
        StartRoutine(waitfor());
    }
    if (entered.CompareTag("ball")) HitBall(entered);
    if (entered.CompareTag("Fail")) {
        if (auto* run = HudCameraScript::instance.get()) run->LevelFailed();
    }
    if (entered.CompareTag("ballon")) ShowBalloon(entered);
}

void checkp::HitBall(SceneObject& ball) {
    AddScore();
    des = &ball;
    // A scene without hit effects still scores the ball; it just shows nothing.
    if (particls.empty()) {
        currtparticle = nullptr;
    } else {
        const int i = Random::Range(0, static_cast<int>(particls.size()));
        currtparticle = particls[static_cast<std::size_t>(i)];
        SetShown(currtparticle, true);
    }
    SetKinematic(ball, false);
    StartRoutine(waitparticl());
    StartRoutine(wait());
}

void checkp::waittorig() {
    if (!carr) return;
    if (auto* vehicle = carr->GetComponent<VehicleController>()) vehicle->SetEnabled(false);
    if (auto* body = carr->GetComponent<RigidBody>()) {
        // Only the last value counts at the next step: the vehicle ends frozen where it is.
        body->isKinematic = true;
        body->isKinematic = false;
        body->isKinematic = true;
    }
    if (carr->transform().childCount() > 0)
        carr->transform().GetChild(0)->gameObject().SetActive(true);
}

Routine checkp::waitcoin() {
    co_await WaitSeconds{kCoinEffect};
    SetShown(coinpartcle, false);
}

Routine checkp::waitnos() {
    co_await WaitSeconds{kNitroEffect};
    SetShown(noshit, false);
}

Routine checkp::waitfor() {
    co_await WaitSeconds{kFinishDelay};
    if (auto* run = HudCameraScript::instance.get()) run->LevelComplete();
}

// Reads the latest hit when the wait ends: a second hit within the wait takes over.
Routine checkp::waitparticl() {
    co_await WaitSeconds{kBallEffect};
    SetShown(currtparticle, false);
}

Routine checkp::wait() {
    co_await WaitSeconds{kBallLife};
    if (des) Destroy(des.get());
}

void checkp::Describe(ClassBuilder<checkp>& c) {
    c.Static("ns_pick", &checkp::ns_pick);
    c.Field("checkpoint", &checkp::checkpoint)
        .Field("coinpartcle", &checkp::coinpartcle)
        .Field("noshit", &checkp::noshit)
        .Field("particls", &checkp::particls)
        .Field("system", &checkp::system)
        .Field("currtparticle", &checkp::currtparticle)
        .Field("des", &checkp::des)
        .Field("carr", &checkp::carr);
    c.Operation("waittorig", &checkp::waittorig);
}

}  // namespace od
