// The scenario commands that drive: holding the on-screen controls, placing the player vehicle,
// and expectations about where it is and how fast it goes.
#include "backends/scenario/DrivingCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "backends/scenario/FieldLookup.h"
#include "backends/scenario/ScenarioPlayer.h"
#include "platform/Collider.h"
#include "platform/Mathf.h"
#include "platform/Objects.h"
#include "platform/Quaternion.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/TouchControls.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"

namespace od::scenario {

namespace {
using Outcome = ScenarioPlayer::Outcome;

// The whole text must be a number: strtof's end pointer has to reach the end, so "2s" is refused
// while "1e3" passes. The finite check refuses "inf", "nan" and overflowing values, which would
// upset the comparisons made with the result. `out` is written even on failure, so read it only
// after a true return.
bool ParseNumber(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// A missing car is a Fail, since it depends on the state of the game, while malformed arguments
// are answered with Bad.
Outcome NoVehicle() {
    return Outcome::Fail("no active player vehicle");
}

// Puts the car at `position` facing `rotation`, at rest.
void Place(VehicleController& car, Vector3 position, Quaternion rotation) {
    car.transform().setPosition(position);
    car.transform().setRotation(rotation);
    // Moving the transform leaves the body's motion as it was, so both velocities are cleared;
    // otherwise the car would leave its new place at its old speed and spin.
    if (RigidBody* body = car.rigidBody()) {
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
}

// Degrees, + turning right; what `expect turned-above` measures from.
float HeadingOf(const VehicleController& car) {
    const Vector3 f = car.transform().forward();
    // With x as the first argument the angle is measured from +z: facing +z gives 0, +x gives 90
    // and -x gives -90. The result jumps between 180 and -180 when facing -z, so two headings must
    // be compared through DeltaAngle and not subtracted.
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// The player vehicle's heading when the latest `hold` began.
std::optional<float>& HeadingAtHold() {
    // Empty until a `hold` has run with an active player vehicle, and kept for the life of the
    // process. A `hold` without a vehicle leaves the previous reading in place.
    static std::optional<float> heading;
    return heading;
}

// `hold gas+left 2`: the controls are held as a finger on their buttons would hold them.
Outcome Hold(ScenarioPlayer& p, const ScenarioLine& line) {
    if (line.args.size() != 2) return Outcome::Bad("expected hold CONTROL[+CONTROL...] SECONDS");
    std::vector<TouchControls::Control> controls;
    std::string names = line.args[0];
    // Splits at each plus; a failed find returns npos, which min turns into the end of the text.
    // For "gas+left" (8 characters) the first pass takes 0 to 3 and sets start to 4, the second
    // takes 4 to 8 and sets start to 9, which ends the loop. Since start may equal the size,
    // "gas+" also hands an empty name to ControlFromName.
    for (std::size_t start = 0; start <= names.size();) {
        const std::size_t plus = std::min(names.find('+', start), names.size());
        TouchControls::Control c;
        // Names are all resolved, and the duration parsed, before a control is touched, so a bad
        // line returns without leaving anything pressed.
        if (!TouchControls::ControlFromName(names.substr(start, plus - start), c))
            return Outcome::Bad("unknown control \"" + names.substr(start, plus - start) +
                                "\" (gas, brake, left, right, handbrake, nitro)");
        controls.push_back(c);
        start = plus + 1;
    }
    float seconds = 0;
    if (!ParseNumber(line.args[1], seconds) || seconds < 0)
        return Outcome::Bad("bad duration " + line.args[1]);
    // Read before the controls go down, so that `expect turned-above` and `expect turned-below`
    // count the turning done during the hold itself as well as any coasting after it.
    if (VehicleController* car = VehicleSceneRegistry::activePlayerVehicle())
        HeadingAtHold() = HeadingOf(*car);
    for (auto c : controls)
        TouchControls::HoldFromScript(c, true);
    p.RunSeconds(seconds);
    // Releases exactly the controls pressed above; without this they would still be held while
    // later commands run.
    for (auto c : controls)
        TouchControls::HoldFromScript(c, false);
    return Outcome::Ok();
}

// The world centre of an object's volume: its first live collider's centre, else its origin.
Vector3 VolumeCentre(const SceneObject& o) {
    // The collider's centre is in the object's local space, so TransformPoint is needed to apply
    // the object's position, rotation and scale.
    for (const auto* c : o.GetComponents<Collider>())
        if (c->isActiveAndEnabled()) return o.transform().TransformPoint(c->center);
    return o.transform().position();
}

Outcome DriveInto(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.empty() || line.args.size() > 2)
        return Outcome::Bad("expected drive-into TAG [\"NAME\"]");
    VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return NoVehicle();
    const Vector3 from = car->transform().position();
    SceneObject* nearest = nullptr;
    // Starting from infinity lets the first candidate win at whatever finite distance it lies. The
    // strict comparison below keeps the earlier one on a tie.
    float best = std::numeric_limits<float>::infinity();
    for (SceneObject* o : FindObjectsWithTag(line.args[0])) {
        // The name narrows the search only when a second argument is given, and it must match
        // exactly.
        if (line.args.size() == 2 && o->name() != line.args[1]) continue;
        const float d = Vector3::Distance(from, o->transform().position());
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    if (!nearest)
        return Outcome::Fail("no active object tagged \"" + line.args[0] + "\"" +
                             (line.args.size() == 2 ? " named \"" + line.args[1] + "\"" : ""));
    // The nearest object is chosen by its origin, but the car goes to the centre of its volume,
    // which may lie elsewhere. The car keeps its rotation and loses its speed.
    Place(*car, VolumeCentre(*nearest), car->transform().rotation());
    return Outcome::Ok();
}

Outcome Teleport(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 3 && line.args.size() != 4)
        return Outcome::Bad("expected teleport X Y Z [YAW]");
    float v[4] = {0, 0, 0, 0};
    // Arguments are parsed before the vehicle is looked up, so a malformed line is reported as Bad
    // even when there is no car.
    for (std::size_t i = 0; i < line.args.size(); ++i)
        if (!ParseNumber(line.args[i], v[i])) return Outcome::Bad("not a number: " + line.args[i]);
    VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return NoVehicle();
    // Without YAW the car keeps its full rotation, including any tilt. With it, the rotation is
    // rebuilt from the yaw alone, so pitch and roll become zero and an overturned car is set
    // level.
    const Quaternion rotation =
        line.args.size() == 4 ? Quaternion::Euler(0, v[3], 0) : car->transform().rotation();
    Place(*car, {v[0], v[1], v[2]}, rotation);
    return Outcome::Ok();
}

Outcome ExpectNear(ScenarioPlayer&, const ScenarioLine& line) {
    // The expectation's own word is args[0], so the field is args[1] and the distance args[2]; the
    // other expectations count their arguments the same way.
    if (line.args.size() != 3) return Outcome::Bad("expected expect near Class.field DISTANCE");
    float limit = 0;
    if (!ParseNumber(line.args[2], limit)) return Outcome::Bad("bad distance " + line.args[2]);
    FieldTarget t;
    if (auto e = ResolveField(line.args[1], t); !e.empty()) return Outcome::Fail(e);
    const Value v = t.Read();
    Object* held = v.isHandle() ? detail::ResolveHandle(v.asHandle()) : nullptr;
    const SceneObject* object = dynamic_cast<SceneObject*>(held);
    // The field may hold an object or one of its components; a component stands for the object it
    // sits on. A handle that resolves to nothing passes both casts as null and is caught below.
    if (auto* c = dynamic_cast<Component*>(held)) object = &c->gameObject();
    if (!object) return Outcome::Fail("the field holds no object");
    VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return NoVehicle();
    // Measured in three dimensions between the two origins, so a height difference counts too. A
    // distance equal to the limit passes.
    const float d = Vector3::Distance(car->transform().position(), object->transform().position());
    if (d <= limit) return Outcome::Ok();
    return Outcome::Fail(std::to_string(d) + " m from " + object->name());
}

Outcome ExpectSpeed(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 2) return Outcome::Bad("expected expect " + line.args[0] + " M_PER_S");
    float limit = 0;
    if (!ParseNumber(line.args[1], limit)) return Outcome::Bad("bad speed " + line.args[1]);
    VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return NoVehicle();
    const float speed = car->speed();
    // One handler serves both words and args[0] picks the direction. Both comparisons are strict,
    // so a speed equal to the limit fails either way.
    const bool above = line.args[0] == "speed-above";
    if (above ? speed > limit : speed < limit) return Outcome::Ok();
    return Outcome::Fail(std::to_string(speed) + " m/s");
}
// `expect turned-above 45`: the heading changed by more than that since the latest hold began;
// `expect turned-below 10`: by less.
Outcome ExpectTurned(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 2) return Outcome::Bad("expected expect " + line.args[0] + " DEGREES");
    float limit = 0;
    if (!ParseNumber(line.args[1], limit)) return Outcome::Bad("bad angle " + line.args[1]);
    VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return NoVehicle();
    if (!HeadingAtHold()) return Outcome::Bad("no hold before it");
    // DeltaAngle takes the shorter way round: from 170 to -170 is 20 degrees, not 340. The result
    // therefore never exceeds 180, a turn of 270 reads as 90, and fabs makes left and right count
    // alike.
    const float turned = std::fabs(Mathf::DeltaAngle(*HeadingAtHold(), HeadingOf(*car)));
    const bool above = line.args[0] == "turned-above";
    if (above ? turned > limit : turned < limit) return Outcome::Ok();
    return Outcome::Fail("turned " + std::to_string(turned) + " degrees");
}

// `expect upright`: the car stands on its wheels, its roof within 30 degrees of straight up.
Outcome ExpectUpright(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 1) return Outcome::Bad("expected expect upright");
    VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return NoVehicle();
    // The angle between the car's up axis and the world's: 0 when level, 90 on its side, 180 on
    // its roof. Heading has no influence on it.
    const float tilt = Vector3::Angle(car->transform().up(), Vector3::up());
    if (tilt < 30) return Outcome::Ok();
    return Outcome::Fail("tilted " + std::to_string(tilt) + " degrees");
}
// `expect height-above 0.2`: the car's origin is higher than that (it has not sunk into the
// ground or fallen off the world).
Outcome ExpectHeight(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 2) return Outcome::Bad("expected expect height-above METRES");
    float limit = 0;
    if (!ParseNumber(line.args[1], limit)) return Outcome::Bad("bad height " + line.args[1]);
    VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return NoVehicle();
    const float y = car->transform().position().y;
    if (y > limit) return Outcome::Ok();
    return Outcome::Fail("at height " + std::to_string(y));
}

// `expect within X0 Z0 X1 Z1`: the car stands inside that rectangle of the ground.
Outcome ExpectWithin(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 5) return Outcome::Bad("expected expect within X0 Z0 X1 Z1");
    float v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        if (!ParseNumber(line.args[i + 1], v[i])) return Outcome::Bad("not a number: " + line.args[i + 1]);
    VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return NoVehicle();
    const Vector3 at = car->transform().position();
    // Taking min and max lets the corners come in either order: `within 10 0 -5 20` accepts x from
    // -5 to 10 and z from 0 to 20, edges included. Height is not looked at.
    if (at.x >= std::min(v[0], v[2]) && at.x <= std::max(v[0], v[2]) &&
        at.z >= std::min(v[1], v[3]) && at.z <= std::max(v[1], v[3]))
        return Outcome::Ok();
    return Outcome::Fail("at x " + std::to_string(at.x) + ", z " + std::to_string(at.z));
}
}  // namespace

// Only `hold` is marked as advancing time, because it runs the game through RunSeconds;
// `drive-into` and `teleport` move the car and return without running a frame. A handler
// registered under two words tells them apart by args[0], so a new word must fit that test.
void RegisterDrivingScenarioCommands() {
    using P = ScenarioPlayer;
    P::AddCommand("hold", Hold, {.advancesTime = true, .actsOnGame = true});
    P::AddCommand("drive-into", DriveInto, {.actsOnGame = true});
    P::AddCommand("teleport", Teleport, {.actsOnGame = true});
    P::AddExpectation("near", ExpectNear);
    P::AddExpectation("speed-above", ExpectSpeed);
    P::AddExpectation("speed-below", ExpectSpeed);
    P::AddExpectation("turned-above", ExpectTurned);
    P::AddExpectation("turned-below", ExpectTurned);
    P::AddExpectation("upright", ExpectUpright);
    P::AddExpectation("height-above", ExpectHeight);
    P::AddExpectation("within", ExpectWithin);
}

}  // namespace od::scenario
