// The scenario commands that play a level course: the front end's hand-over, the first-visit
// countdown, a course completed by placing the car, and the autopilot.
#include "backends/scenario/CourseCommands.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "backends/scenario/Autopilot.h"
#include "backends/scenario/FieldLookup.h"
#include "backends/scenario/ScenarioPlayer.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Objects.h"
#include "platform/RigidBody.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TouchControls.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"
#include "progress/ProgressKeys.h"

namespace od::scenario {

namespace {
using Outcome = ScenarioPlayer::Outcome;

constexpr const char* kGameScene = "GamePlay";
constexpr double kDefaultTimeout = 300;  // s of simulated time
constexpr double kCountdownLimit = 10;   // s: the countdown takes 4
constexpr double kEntryLimit = 1;        // s for a placed car's entry to register

bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

Vector2 Ground(Vector3 v) {
    return {v.x, v.z};
}

// The object a field holds (an object, or a component's object), or nullptr.
SceneObject* ObjectIn(const Value& v) {
    Object* o = v.isHandle() ? detail::ResolveHandle(v.asHandle()) : nullptr;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return dynamic_cast<SceneObject*>(o);
}

// The run controller's field `name` (HudCameraScript.name), or a null value.
Value ControllerField(const std::string& name) {
    FieldTarget t;
    if (!ResolveField("HudCameraScript." + name, t).empty()) return {};
    return t.Read();
}

// Where a course volume is: the centre of its first live collider, else its origin.
Vector3 CentreOf(const SceneObject& o) {
    for (const auto* c : o.GetComponents<Collider>())
        if (c->isActiveAndEnabled()) return o.transform().TransformPoint(c->center);
    return o.transform().position();
}

// The current level's chain as the run controller holds it: its checkpoints in driving order,
// then its end point. Empty outside a level run.
std::vector<Ref<SceneObject>> LevelChain() {
    const Value levels = ControllerField("levels");
    const Value number = ControllerField("levelpref");
    if (!levels.isArray() || !number.isInt()) return {};
    const std::int64_t i = number.asInt() - 1;
    if (i < 0 || i >= static_cast<std::int64_t>(levels.asArray().size())) return {};
    const Value& level = levels.asArray()[static_cast<std::size_t>(i)];
    std::vector<Ref<SceneObject>> chain;
    if (const Value* points = level.find("checkPoints"); points && points->isArray()) {
        for (const Value& p : points->asArray())
            if (SceneObject* o = ObjectIn(p)) chain.push_back(o);
    }
    if (const Value* end = level.find("EndPoint"))
        if (SceneObject* o = ObjectIn(*end)) chain.push_back(o);
    return chain;
}

SceneObject* NearestShown(std::string_view tag, Vector3 from) {
    SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (SceneObject* o : FindObjectsWithTag(tag)) {
        const float d = Vector3::Distance(from, o->transform().position());
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    return nearest;
}

// What the course asks for next: the shown checkpoint (or, after the last, the shown finish)
// and, where the level's chain is known, the elements after it.
std::vector<SceneObject*> CourseAhead(Vector3 from, const std::vector<Ref<SceneObject>>& chain) {
    std::vector<SceneObject*> ahead;
    for (const Ref<SceneObject>& element : chain) {
        SceneObject* o = element.get();
        if (o && (!ahead.empty() || o->activeInHierarchy())) ahead.push_back(o);
    }
    if (!ahead.empty()) return ahead;
    if (SceneObject* checkpoint = NearestShown("CheckPoint", from)) return {checkpoint};
    if (SceneObject* finish = NearestShown("Finish", from)) return {finish};
    return {};
}

// Puts the car into a volume at rest, keeping its heading.
void PlaceInside(VehicleController& car, const SceneObject& volume) {
    car.transform().setPosition(CentreOf(volume));
    if (RigidBody* body = car.rigidBody()) {
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
}

// Runs frames until `done` or `limit` seconds have passed; whether `done` came.
template <class Done>
bool RunUntil(ScenarioPlayer& p, double limit, Done done) {
    const double dt = p.game().frameDelta();
    for (double waited = 0; !done(); waited += dt) {
        if (waited >= limit - 1e-9 || p.quit()) return false;
        p.game().runFrame();
    }
    return true;
}

Outcome HandOver(ScenarioPlayer& p, const ScenarioLine& line) {
    if (line.args.empty() || line.args.size() > 2)
        return Outcome::Bad("expected hand-over LEVEL [VEHICLE]");
    int level = 0, vehicle = 1;
    if (!ParseInt(line.args[0], level)) return Outcome::Bad("not a level number: " + line.args[0]);
    if (line.args.size() == 2 && !ParseInt(line.args[1], vehicle))
        return Outcome::Bad("not a vehicle number: " + line.args[1]);
    // In the order the garage, the mode panel and the level panel write them.
    ProgressKeys::Vehicle.Set(vehicle);
    ProgressKeys::modeSelect.Set(1);
    if (ProgressKeys::UnlockedLevel.Get() == 0) ProgressKeys::UnlockedLevel.Set(1);  // first run
    ProgressKeys::Level.Set(level);
    SceneManager::LoadScene(kGameScene);
    p.game().runFrame();  // the load replaces the scene at the end of a frame, also "GamePlay"
    if (!RunUntil(p, kEntryLimit, [&] { return p.game().sceneName() == kGameScene; }))
        return Outcome::Fail("scene \"" + p.game().sceneName() + "\" instead of \"" + kGameScene +
                             "\"");
    return Outcome::Ok();
}

Outcome ThroughCountdown(ScenarioPlayer& p, const ScenarioLine& line) {
    if (!line.args.empty()) return Outcome::Bad("expected through-countdown");
    SceneObject* info = ObjectIn(ControllerField("info"));
    SceneObject* controls = ObjectIn(ControllerField("controls"));
    if (!controls) return Outcome::Fail("no run controller with driving controls");
    if (!info || !info->activeInHierarchy()) return Outcome::Ok();
    Button* ok = nullptr;
    for (Button* b : info->GetComponentsInChildren<Button>())
        if (!ok && b->isActiveAndEnabled()) ok = b;
    if (!ok) return Outcome::Fail("the information panel has no button");
    if (!ok->Press()) return Outcome::Fail("the information panel's button is not interactable");
    if (!RunUntil(p, kCountdownLimit, [&] { return controls->activeInHierarchy(); }))
        return Outcome::Fail("the driving controls are still hidden");
    return Outcome::Ok();
}

Outcome DriveCourse(ScenarioPlayer& p, const ScenarioLine& line) {
    if (!line.args.empty()) return Outcome::Bad("expected drive-course");
    // Each entry shows the next element; a course has at most a few dozen.
    for (int element = 0; element < 64; ++element) {
        VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
        if (!car) return Outcome::Fail("no active player vehicle");
        const std::vector<SceneObject*> ahead =
            CourseAhead(car->transform().position(), LevelChain());
        if (ahead.empty()) return Outcome::Fail("no shown checkpoint or finish");
        SceneObject& volume = *ahead.front();
        PlaceInside(*car, volume);
        if (volume.CompareTag("Finish")) {
            const double placedAt = Time::time();
            if (!RunUntil(p, kEntryLimit,
                          [&] { return Time::time() - placedAt >= Time::fixedDeltaTime(); }))
                return Outcome::Fail("no physics step ran (is the game paused?)");
            return Outcome::Ok();
        }
        if (!RunUntil(p, kEntryLimit, [&] { return !volume.activeInHierarchy(); }))
            return Outcome::Fail("entering " + volume.name() + " did not take it");
    }
    return Outcome::Fail("the course never reached a finish");
}

void Hold(const AutopilotHolds& h) {
    using C = TouchControls::Control;
    TouchControls::HoldFromScript(C::Gas, h.gas);
    TouchControls::HoldFromScript(C::Brake, h.brake);
    TouchControls::HoldFromScript(C::Left, h.left);
    TouchControls::HoldFromScript(C::Right, h.right);
}

Outcome Autodrive(ScenarioPlayer& p, const ScenarioLine& line) {
    double timeout = kDefaultTimeout;
    if (line.args.size() > 1) return Outcome::Bad("expected autodrive [TIMEOUT_SECONDS]");
    if (line.args.size() == 1) {
        char* end = nullptr;
        timeout = std::strtod(line.args[0].c_str(), &end);
        if (line.args[0].empty() || *end || !(timeout > 0) || !std::isfinite(timeout))
            return Outcome::Bad("bad timeout " + line.args[0]);
    }
    const std::string scene = p.game().sceneName();
    const double dt = p.game().frameDelta();
    Autopilot pilot;
    // The chain stays as the scene was built; only which element is shown changes.
    const std::vector<Ref<SceneObject>> chain = LevelChain();
    std::string heading;  // the volume driven to, for the timeout note
    float away = 0;
    double driven = 0;
    for (; driven < timeout - 1e-9 && !p.quit(); driven += dt) {
        if (p.game().sceneName() != scene) break;
        VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
        if (!car) {
            Hold({});
            return Outcome::Fail("no active player vehicle");
        }
        const std::vector<SceneObject*> course = CourseAhead(car->transform().position(), chain);
        if (course.empty()) {
            Hold({});
            return Outcome::Fail("nothing to drive to: no shown checkpoint or finish");
        }
        std::vector<Vector2> ahead;
        for (const SceneObject* o : course)
            ahead.push_back(Ground(CentreOf(*o)));
        heading = course.front()->name();
        away = Vector2::Distance(ahead.front(), Ground(car->transform().position()));
        Hold(pilot.Next(SeenBy(*car), ahead, static_cast<float>(dt)));
        p.game().runFrame();
    }
    Hold({});
    if (p.game().sceneName() == scene && !p.quit()) {
        std::ostringstream note;
        note << "autodrive: still in \"" << scene << "\" after " << driven << " s, heading for "
             << heading << " " << std::lround(away) << " m away\n";
        p.out() << note.str();
    }
    return Outcome::Ok();
}
}  // namespace

std::string PlayLevelScenario(int level, int vehicle) {
    std::ostringstream s;
    s << "hand-over " << level << " " << vehicle << "\n"
      << "through-countdown\n"
      << "autodrive\n"
      << "wait 0.1\n";  // the results screen credits the run as it starts
    for (const std::string_view key :
         {ProgressKeys::GameOver.name, ProgressKeys::Earning.name, ProgressKeys::Time.name,
          ProgressKeys::TotalEarning.name, ProgressKeys::UnlockedLevel.name})
        s << "print setting " << key << "\n";
    s << "expect scene \"Game Over\"\n";
    return s.str();
}

void RegisterCourseScenarioCommands() {
    using P = ScenarioPlayer;
    P::AddCommand("hand-over", HandOver, {.advancesTime = true, .actsOnGame = true});
    P::AddCommand("through-countdown", ThroughCountdown,
                  {.advancesTime = true, .actsOnGame = true});
    P::AddCommand("drive-course", DriveCourse, {.advancesTime = true, .actsOnGame = true});
    P::AddCommand("autodrive", Autodrive, {.advancesTime = true, .actsOnGame = true});
}

}  // namespace od::scenario
