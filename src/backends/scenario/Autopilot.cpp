#include "backends/scenario/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"

namespace od::scenario {

namespace {
// A point counts as gone past when the car is this far beyond it along the road (m): further
// than any gate reaches, closer than the next bend.
constexpr float kOvershoot = 8;
// Stood still this long with the gas held (s), the car is stuck against something.
constexpr float kStuckAfter = 1.5f;
constexpr float kBackOff = 1.5f;  // s of backing away
// Turning back for a missed point, or starting a hairpin, goes no faster (m/s).
constexpr float kTurnBackSpeed = 6;
// m/s² of sideways pull planned for a bend: well inside what the tyres give.
constexpr float kSideGrip = 10;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Signed angle (degrees) from `facing` to `towards`, + clockwise seen from above (to the right).
float AngleTo(Vector2 facing, Vector2 towards) {
    const Vector2 right{facing.y, -facing.x};
    return std::atan2(Vector2::Dot(towards, right), Vector2::Dot(towards, facing)) * Mathf::Rad2Deg;
}

// Unsigned angle (degrees) between two legs of the route; 0 when either is too short.
float Turn(Vector2 in, Vector2 out) {
    if (in.magnitude() < 0.1f || out.magnitude() < 0.1f) return 0;
    return std::fabs(std::atan2(Cross(in, out), Vector2::Dot(in, out))) * Mathf::Rad2Deg;
}
}  // namespace

float BendSpeed(float turn, float cruise) {
    if (turn < 8) return cruise;
    const float c = std::cos(turn * 0.5f * Mathf::Deg2Rad);
    return std::min(cruise, 3 + 14 * c * c);
}

AutopilotCar SeenBy(const VehicleController& car) {
    AutopilotCar c;
    const Transform& t = car.transform();
    c.position = Vector2{t.position().x, t.position().z};
    const Vector3 f = t.forward();
    const Vector2 facing{f.x, f.z};
    c.forward = facing.magnitude() > 1e-4f ? facing / facing.magnitude() : Vector2{0, 1};
    c.forwardSpeed = car.forwardSpeed();
    c.steerAngle = car.steerAngle();
    c.maxSteerAngle = car.maxSteerAngle;
    c.highSpeedSteer = car.highSpeedSteer;
    c.topSpeed = car.topSpeed;
    c.wheelBase = car.frontAxle - car.rearAxle;
    c.obeying = car.throttleInput > 0;
    return c;
}

AutopilotHolds Autopilot::SteerTowards(const AutopilotCar& car, Vector2 aim) const {
    const Vector2 to = aim - car.position;
    const float alpha = AngleTo(car.forward, to);
    float wanted = 0;  // degrees at the front wheels
    if (std::fabs(alpha) > 90) {
        wanted = alpha > 0 ? car.maxSteerAngle : -car.maxSteerAngle;
    } else {
        const float reach = std::max(to.magnitude(), 1.0f);
        wanted = std::atan(2 * car.wheelBase * std::sin(alpha * Mathf::Deg2Rad) / reach) *
                 Mathf::Rad2Deg;
    }
    // The buttons only swing the wheels to full lock or let them return to straight, so hold
    // the side of the wanted angle until the wheels reach it and let go while they are past it.
    AutopilotHolds holds;
    if (wanted > 0.5f) holds.right = car.steerAngle < wanted;
    if (wanted < -0.5f) holds.left = car.steerAngle > wanted;
    return holds;
}

void Autopilot::Pace(const AutopilotCar& car, float wanted, AutopilotHolds& holds) {
    // Braking only from a clear speed: a fresh press near a standstill would select reverse.
    if (car.forwardSpeed < wanted - 0.5f)
        holds.gas = true;
    else if (car.forwardSpeed > wanted + 0.5f && car.forwardSpeed > 2)
        holds.brake = true;
}

AutopilotHolds Autopilot::Next(const AutopilotCar& car, const std::vector<Vector2>& ahead,
                               float dt) {
    if (ahead.empty()) return {};
    if (!started_) {
        from_ = car.position;
        goal_ = ahead[0];
        started_ = true;
    } else if (Vector2::Distance(ahead[0], goal_) > 0.01f) {
        from_ = goal_;
        goal_ = ahead[0];
        stuck_ = 0;
    }

    if (reversing_ > 0) {
        // Backwards with the wheels turned away from the goal swings the nose towards it.
        reversing_ -= dt;
        gasHeld_ = false;
        planned_ = 0;
        AutopilotHolds holds;
        holds.brake = true;
        const bool goalOnRight = AngleTo(car.forward, goal_ - car.position) > 0;
        holds.left = goalOnRight;
        holds.right = !goalOnRight;
        return holds;
    }
    stuck_ = gasHeld_ && car.obeying && std::fabs(car.forwardSpeed) < 0.3f ? stuck_ + dt : 0;
    if (stuck_ > kStuckAfter) {
        stuck_ = 0;
        reversing_ = kBackOff;
    }

    const float cruise = std::min(kCruise, 0.92f * car.topSpeed);
    const Vector2 leg = ahead[0] - from_;
    const float legLength = leg.magnitude();
    const Vector2 along = legLength > 0.1f ? leg / legLength : car.forward;
    const float travelled = Vector2::Dot(car.position - from_, along);  // m along this leg

    AutopilotHolds holds;
    if (travelled > legLength + kOvershoot) {
        // Went past without reaching it: turn back for it, slowly.
        holds = SteerTowards(car, ahead[0]);
        planned_ = kTurnBackSpeed;
    } else {
        // Pure pursuit of a point a little further down the route; the look-ahead grows with
        // the speed so that the car does not weave on the straights.
        const float lookAhead = Mathf::Clamp(6 + 0.45f * std::fabs(car.forwardSpeed), 7, 20);
        float left = std::max(travelled, 0.0f) + lookAhead - legLength;
        Vector2 aim = from_ + along * std::min(std::max(travelled, 0.0f) + lookAhead, legLength);
        Vector2 lastDirection = along;
        for (std::size_t i = 1; i < ahead.size() && left > 0; ++i) {
            const Vector2 next = ahead[i] - ahead[i - 1];
            const float length = next.magnitude();
            if (length < 0.1f) continue;
            lastDirection = next / length;
            aim = ahead[i - 1] + lastDirection * std::min(left, length);
            left -= length;
        }
        if (left > 0) aim = aim + lastDirection * left;  // on through the last point
        holds = SteerTowards(car, aim);

        // The fastest speed from which every bend ahead can still be braked for.
        float planned = cruise;
        float distance = std::max(legLength - std::max(travelled, 0.0f), 0.0f);
        Vector2 previous = from_;
        for (std::size_t i = 0; i + 1 < ahead.size(); ++i) {
            const float bend =
                BendSpeed(Turn(ahead[i] - previous, ahead[i + 1] - ahead[i]), cruise);
            planned = std::min(planned, std::sqrt(bend * bend + 2 * kDeceleration * distance));
            distance += Vector2::Distance(ahead[i], ahead[i + 1]);
            previous = ahead[i];
        }
        // The arc the pursuit is on now (curvature 2 sin(alpha) / distance) is taken no faster
        // than the tyres comfortably hold; far off the line's heading, find it again first.
        const float alpha = std::fabs(AngleTo(car.forward, aim - car.position));
        if (alpha > 60) planned = std::min(planned, kTurnBackSpeed);
        const float bend = 2 * std::sin(alpha * Mathf::Deg2Rad) /
                           std::max(Vector2::Distance(aim, car.position), 1.0f);
        if (bend > 1e-3f) planned = std::min(planned, std::sqrt(kSideGrip / bend));
        planned_ = planned;
    }
    Pace(car, planned_, holds);
    gasHeld_ = holds.gas;
    return holds;
}

}  // namespace od::scenario
