// The scenario forms that look at follow cameras and crash the player vehicle.
#include "backends/scenario/WorldCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "backends/scenario/FieldLookup.h"
#include "backends/scenario/ScenarioPlayer.h"
#include "platform/BoxCollider.h"
#include "platform/Objects.h"
#include "platform/Quaternion.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"

namespace od::scenario {

namespace {
using Outcome = ScenarioPlayer::Outcome;

constexpr float kWallAhead = 4;        // m from the vehicle's origin to the wall's centre
constexpr Vector3 kWallSize{6, 3, 1};  // m: wide and tall enough for every garage car
constexpr double kLongestRun = 3;      // s the vehicle gets to reach the wall
constexpr double kAfterHit = 0.25;     // s it stays against the wall once it has hit

bool ParseNumber(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

const SceneObject* ObjectOf(const Value& v) {
    Object* held = v.isHandle() ? detail::ResolveHandle(v.asHandle()) : nullptr;
    if (auto* c = dynamic_cast<Component*>(held)) return &c->gameObject();
    return dynamic_cast<SceneObject*>(held);
}

Outcome ExpectDistance(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 4)
        return Outcome::Bad("expected expect distance Class.field VALUE TOLERANCE");
    float wanted = 0, tolerance = 0;
    if (!ParseNumber(line.args[2], wanted)) return Outcome::Bad("bad distance " + line.args[2]);
    if (!ParseNumber(line.args[3], tolerance) || tolerance < 0)
        return Outcome::Bad("bad tolerance " + line.args[3]);
    FieldTarget t;
    if (auto e = ResolveField(line.args[1], t); !e.empty()) return Outcome::Fail(e);
    if (!t.component) return Outcome::Bad(line.args[1] + " is class-wide: no object holds it");
    const SceneObject* held = ObjectOf(t.Read());
    if (!held) return Outcome::Fail("the field holds no object");
    const Vector3 d = held->transform().position() - t.component->transform().position();
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    if (std::fabs(horizontal - wanted) <= tolerance) return Outcome::Ok();
    return Outcome::Fail(std::to_string(horizontal) + " m from " + held->name());
}

// A wall is put up a little ahead of the vehicle, square to its heading, and the vehicle is
// sent at it; the run goes on until it has been stopped (or the time is up), then the wall goes.
Outcome HitVehicle(ScenarioPlayer& p, const ScenarioLine& line) {
    if (line.args.size() != 1) return Outcome::Bad("expected hit-vehicle SPEED");
    float speed = 0;
    if (!ParseNumber(line.args[0], speed) || speed <= 0)
        return Outcome::Bad("bad speed " + line.args[0]);
    VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return Outcome::Fail("no active player vehicle");
    RigidBody* body = car->rigidBody();
    if (!body) return Outcome::Fail("the player vehicle has no rigid body");
    Vector3 heading = car->transform().forward();
    heading.y = 0;
    heading = heading.normalized();
    if (heading == Vector3::zero()) return Outcome::Fail("the player vehicle points straight up");

    SceneObject* wall = CreateObject("HitVehicleWall");
    wall->transform().setPosition(car->transform().position() + heading * kWallAhead);
    wall->transform().setRotation(Quaternion::LookRotation(heading));
    wall->AddComponent<BoxCollider>()->size = kWallSize;
    body->setVelocity(heading * speed);
    body->setAngularVelocity(Vector3::zero());

    const double dt = p.game().frameDelta();
    double run = 0;
    for (; run < kLongestRun && !p.quit(); run += dt) {
        p.game().runFrame();
        if (Vector3::Dot(body->velocity(), heading) < speed * 0.5f) break;
    }
    const bool stopped = run < kLongestRun;
    if (stopped) p.RunSeconds(kAfterHit);
    Destroy(wall);
    p.game().runFrame();
    if (!stopped) return Outcome::Fail("the vehicle never reached the wall");
    return Outcome::Ok();
}
}  // namespace

void RegisterWorldScenarioCommands() {
    ScenarioPlayer::AddCommand("hit-vehicle", HitVehicle,
                               {.advancesTime = true, .actsOnGame = true});
    ScenarioPlayer::AddExpectation("distance", ExpectDistance);
}

}  // namespace od::scenario
