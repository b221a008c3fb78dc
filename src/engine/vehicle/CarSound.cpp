#include "engine/vehicle/CarSound.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Listener.h"
#include "engine/vehicle/VehicleControllerAccess.h"
#include "platform/Collision.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"

namespace od::engine {

namespace {
// Levels, of full scale: the engine sits about -10 dBFS at full throttle, tyres and scrapes
// below the effects' peaks.
constexpr float kEngineLevel = 0.32f;
constexpr float kIdleShare = 0.45f;     // of the engine's level with the throttle off
constexpr float kShiftDip = 0.55f;      // of the level for a moment on each shift
constexpr float kShiftDipTime = 0.12f;  // s
constexpr float kSquealLevel = 0.35f;
constexpr float kSquealFrom = 0.15f;  // slip below this is silent: straight driving is quiet
constexpr float kScrapeLevel = 0.4f;
constexpr float kScrapeFull = 8;   // m/s of sliding along a wall for the full scrape
constexpr float kHitFrom = 1.5f;   // m/s: softer touches make no sound
constexpr float kHitFull = 20;     // m/s for the loudest knock
constexpr float kHardHit = 9;      // m/s from which a hit is a crash, with its low thud

std::uint32_t SeedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: the same car sounds the same on every run
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

std::uint64_t StartLoop(VehicleController& car, const char* clip) {
    const auto found = FindAudioClip(clip);
    if (!found) return 0;
    AudioMixer::Request r;
    r.source = car.handle();
    r.sourceObject = car.gameObject().name();
    r.clip = *found;
    r.volume = 0;
    r.loop = true;
    return AudioMixer::Global().Start(r);
}
}  // namespace

void CarSound::Update(VehicleController& car, float dt) {
    AudioMixer& mixer = AudioMixer::Global();
    if (engine_ == 0) {
        AudioMixer::Request r;
        r.source = car.handle();
        r.sourceObject = car.gameObject().name();
        r.clip = {"engine", 0};
        r.volume = 0;
        r.engine = EngineCharacter{car.cylinders, car.engineRoughness};
        r.seed = SeedOf(car.gameObject().name());
        engine_ = mixer.Start(r);
        squeal_ = StartLoop(car, "squeal");
        scrape_ = StartLoop(car, "scrape");
    }
    const Placement place = PlaceFromListener(car.transform().position());

    sinceShift_ += dt;
    if (car.gear() != gear_) {
        gear_ = car.gear();
        sinceShift_ = 0;
    }
    const float throttle = car.CanBeControlled() ? static_cast<float>(car.throttleInput) : 0.0f;
    const float dip = sinceShift_ < kShiftDipTime ? kShiftDip : 1.0f;
    const float engine = kEngineLevel * (kIdleShare + (1 - kIdleShare) * throttle) * dip;
    mixer.SetEngine(engine_, car.engineRpm(), throttle);
    mixer.SetLevel(engine_, engine * place.gain, place.pan);

    float slip = 0;
    for (int w = 0; w < 4; ++w)
        if (car.wheelState(w).onGround) slip = std::max(slip, car.wheelState(w).slip);
    const float rolling = Mathf::Clamp01(car.speed() / 5);
    const float squeal = kSquealLevel * Mathf::Clamp01((slip - kSquealFrom) / 0.6f) * rolling;
    if (squeal_) mixer.SetLevel(squeal_, squeal * place.gain, place.pan);

    const float scrape =
        kScrapeLevel * Mathf::Clamp01(VehicleControllerAccess::ScrapeSpeed(car) / kScrapeFull);
    if (scrape_) mixer.SetLevel(scrape_, scrape * place.gain, place.pan);
}

void CarSound::Hit(VehicleController& car, const Collision& collision) {
    const float strength = collision.relativeVelocity.magnitude();
    if (!(strength >= kHitFrom)) return;
    const auto clip = FindAudioClip(strength >= kHardHit ? "impact-hard" : "impact-light");
    if (!clip) return;
    const Placement place = PlaceFromListener(car.transform().position());
    AudioMixer::Request r;
    r.source = car.handle();
    r.sourceObject = car.gameObject().name();
    r.clip = *clip;
    r.volume = Mathf::Lerp(0.15f, 1.0f, (strength - kHitFrom) / (kHitFull - kHitFrom));
    r.oneShot = true;
    const std::uint64_t voice = AudioMixer::Global().Start(r);
    AudioMixer::Global().SetLevel(voice, r.volume * place.gain, place.pan);
}

void CarSound::Stop(VehicleController& car) {
    AudioMixer::Global().EndSource(car.handle(), SoundEvent::End::Cut, true);
    engine_ = squeal_ = scrape_ = 0;
}

}  // namespace od::engine
