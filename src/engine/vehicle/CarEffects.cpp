#include "engine/vehicle/CarEffects.h"

#include <algorithm>

#include "engine/fx/EffectPool.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Mathf.h"
#include "platform/RigidBody.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"

namespace od::engine {

namespace {
constexpr float kRecheck = 0.15f;     // s between looks at the ground under a wheel
constexpr float kRecheckAfter = 1.5f;  // m travelled that calls for a fresh look sooner
constexpr float kSmokeRate = 36;      // puffs a second from a fully sliding tyre
constexpr float kDustRate = 10;       // puffs a second from a wheel rolling fast on dirt
constexpr float kDustSlideRate = 30;  // more of them while it slides
constexpr float kDustFullSpeed = 12;  // m/s for the full rolling dust
constexpr float kMarkStep = 0.3f;     // m between the ends of a skid segment
constexpr float kMarkBreak = 4;       // m: a longer jump (a reset) starts a new mark
constexpr float kMarkSpeed = 1;       // m/s: a car standing still marks nothing
constexpr float kMarkLift = 0.02f;    // m above the road, so the mark lies on it
constexpr Color kSmoke{0.86f, 0.86f, 0.88f, 1};
constexpr Color kDusty{0.58f, 0.49f, 0.37f, 1};  // dry earth, mixed into the ground's colour

Vector3 VelocityOf(const VehicleController& car) {
    const RigidBody* body = car.rigidBody();
    return body ? body->velocity() : Vector3{};
}
}  // namespace

float CarEffects::Random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

Vector3 CarEffects::Scatter(float across, float up0, float up1) {
    return {(Random() * 2 - 1) * across, Mathf::Lerp(up0, up1, Random()),
            (Random() * 2 - 1) * across};
}

void CarEffects::Update(const VehicleController& car, float dt, double now) {
    if (dt <= 0) return;
    EffectPool& pool = EffectPool::Global();
    const Vector3 carVelocity = VelocityOf(car);
    const float speed = carVelocity.magnitude();
    for (int w = 0; w < 4; ++w) {
        const VehicleController::WheelState& state = car.wheelState(w);
        Wheel& wheel = wheels_[static_cast<std::size_t>(w)];
        if (!state.onGround) {
            wheel.marking = false;
            wheel.pending = 0;
            continue;
        }
        const Vector3 at = state.contactPoint;
        wheel.sinceCheck += dt;
        if (!wheel.known || wheel.sinceCheck >= kRecheck ||
            Vector3::Distance(at, wheel.checkedAt) > kRecheckAfter) {
            wheel.ground = GroundSurface::At(at, state.ground.get());
            wheel.known = true;
            wheel.checkedAt = at;
            wheel.sinceCheck = 0;
        }
        const float slide = Mathf::Clamp01((state.slip - kSlideFrom) / (1 - kSlideFrom));

        EffectPool::Puff puff;
        float rate = 0;
        if (wheel.ground.loose) {
            wheel.marking = false;
            rate = kDustRate * Mathf::Clamp01((speed - 2) / (kDustFullSpeed - 2)) +
                   kDustSlideRate * slide;
            const Color g = wheel.ground.color;
            puff.kind = PuffKind::Dust;
            puff.color = {Mathf::Lerp(g.r, kDusty.r, 0.65f), Mathf::Lerp(g.g, kDusty.g, 0.65f),
                          Mathf::Lerp(g.b, kDusty.b, 0.65f), 0.5f};
            puff.life = 1.3f;
            puff.size = 0.5f;
        } else {
            rate = kSmokeRate * slide;
            puff.kind = PuffKind::Smoke;
            puff.color = {kSmoke.r, kSmoke.g, kSmoke.b, 0.25f + 0.3f * slide};
            puff.life = 1.1f;
            puff.size = 0.4f;
            if (slide > 0 && speed > kMarkSpeed) {
                const Vector3 mark = at + Vector3{0, kMarkLift, 0};
                const float gap = wheel.marking ? Vector3::Distance(mark, wheel.lastMark) : 0;
                if (!wheel.marking || gap > kMarkBreak) {
                    wheel.marking = true;
                    wheel.lastMark = mark;
                } else if (gap >= kMarkStep) {
                    pool.Skid(wheel.lastMark, mark, 0.35f + 0.5f * slide, now);
                    wheel.lastMark = mark;
                }
            } else {
                wheel.marking = false;
            }
        }
        wheel.pending += static_cast<double>(rate * dt);
        for (; wheel.pending >= 1; wheel.pending -= 1) {
            puff.origin = at + Scatter(0.12f, 0.08f, 0.2f);
            puff.velocity = carVelocity * 0.3f + Scatter(0.7f, 0.3f, 0.9f);
            pool.Emit(puff, now);
        }
    }
}

void CarEffects::Hit(const VehicleController& car, const Collision& collision, double now) {
    const float strength = collision.relativeVelocity.magnitude();
    if (!(strength >= kSparkHit)) return;
    EffectPool& pool = EffectPool::Global();
    const Vector3 at =
        collision.contacts.empty() ? car.transform().position() : collision.contacts[0].point;
    const Vector3 away = collision.contacts.empty() ? Vector3::up() : collision.contacts[0].normal;
    const Vector3 carVelocity = VelocityOf(car);
    const int sparks = std::clamp(static_cast<int>(16 + (strength - kSparkHit) * 2), 16, 40);
    EffectPool::Puff spark;
    spark.kind = PuffKind::Spark;
    spark.origin = at;
    spark.size = 0.07f;
    spark.color = {1, 0.7f, 0.2f, 1};
    for (int i = 0; i < sparks; ++i) {
        // Thrown back off what was hit and up, so they fly clear of the car.
        const Vector3 dir = (away * 0.6f + Scatter(1, 0.5f, 1.4f)).normalized();
        spark.velocity = carVelocity * 0.4f + dir * Mathf::Lerp(4, 10, Random());
        spark.life = Mathf::Lerp(0.35f, 0.7f, Random());
        pool.Emit(spark, now);
    }
    // A little grey debris dust where it struck.
    EffectPool::Puff debris;
    debris.kind = PuffKind::Dust;
    debris.color = {0.55f, 0.53f, 0.5f, 0.45f};
    debris.life = 1.0f;
    debris.size = 0.4f;
    for (int i = 0; i < 3; ++i) {
        debris.origin = at + Scatter(0.3f, 0, 0.3f);
        debris.velocity = carVelocity * 0.3f + away + Scatter(0.8f, 0.2f, 0.8f);
        pool.Emit(debris, now);
    }
}

}  // namespace od::engine
