#include "engine/vehicle/RaycastCar.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletAccess.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/vehicle/CarStepper.h"
#include "engine/vehicle/Gearbox.h"
#include "engine/vehicle/VehicleControllerAccess.h"
#include "platform/Collider.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/RigidBody.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"

namespace od::engine {

namespace {
// A wheel's spring gives way at this many times the car's weight.
constexpr float kMaxSuspensionLoad = 10;
// Downforce needs the road: with fewer wheels on it the car is flying.
constexpr int kWheelsForDownforce = 2;

bool IsLeftWheel(int wheel) {
    return wheel % 2 == 0;
}

// Slip read-out: a tyre pointing within this share of its path grips (about 7°); past it the
// slide grows over the next share.
constexpr float kGripAngle = 0.12f;
constexpr float kSlideAngle = 0.25f;
// A contact this close (m) touches the body.
constexpr btScalar kTouching = 0.02f;
// A locked wheel slides fully from this speed (m/s).
constexpr float kLockedSlipSpeed = 8;

// A wheel object is a unit cylinder standing on y: lying on its side it becomes a wheel.
const Quaternion kOnItsSide = Quaternion::Euler(0, 0, 90);
}  // namespace

RaycastCar::RaycastCar(VehicleController& controller, PhysicsWorld& world, btRigidBody& chassis)
    : controller_(&controller),
      world_(world),
      raycaster_(BulletWorldOf(world), chassis.getUserIndex2()),
      vehicle_(tuning_, &chassis, &raycaster_) {
    // Right, up and forward are x, y and z, as in the scene. Bullet drives a wheel along the
    // cross product of the ground normal and its axle, so the axle points to -x for +z.
    vehicle_.setCoordinateSystem(0, 1, 2);
    for (int w = 0; w < kWheelCount; ++w) {
        vehicle_.addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                          controller.suspensionRestLength, controller.wheelRadius, tuning_,
                          IsFrontWheel(w));
    }
    Tune(controller, 1);
    for (int w = 0; w < kWheelCount; ++w)
        vehicle_.getWheelInfo(w).m_raycastInfo.m_suspensionLength = controller.suspensionRestLength;
    ShowWheels(controller);  // at rest, until the first step
    CarStepper::Add(BulletWorldOf(world), *this);
}

RaycastCar::~RaycastCar() {
    CarStepper::Remove(*this);
}

bool RaycastCar::ChassisValid(VehicleController& controller) const {
    RigidBody* body = controller.rigidBody();
    if (!body) return false;
    const BodyRecord* record = world_.impl().Find(*body);
    return record && record->rb.get() == vehicle_.getRigidBody() && record->inWorld &&
           !record->isKinematic;
}

void RaycastCar::Tune(const VehicleController& c, float rearGripShare) {
    const btScalar mass = vehicle_.getRigidBody()->getInvMass() > 0
                              ? 1 / vehicle_.getRigidBody()->getInvMass()
                              : btScalar(0);
    for (int w = 0; w < kWheelCount; ++w) {
        btWheelInfo& wheel = vehicle_.getWheelInfo(w);
        const float x = (IsLeftWheel(w) ? -0.5f : 0.5f) * c.trackWidth;
        const float z = IsFrontWheel(w) ? c.frontAxle : c.rearAxle;
        wheel.m_chassisConnectionPointCS = btVector3(x, c.wheelMountHeight, z);
        wheel.m_suspensionRestLength1 = c.suspensionRestLength;
        // The wheel may rise all the way up to its mount.
        wheel.m_maxSuspensionTravelCm = c.suspensionRestLength * 100;
        wheel.m_wheelsRadius = c.wheelRadius;
        wheel.m_suspensionStiffness = c.suspensionStiffness;
        wheel.m_wheelsDampingRelaxation = c.suspensionDamping;
        wheel.m_wheelsDampingCompression = c.suspensionCompression;
        wheel.m_frictionSlip = c.grip * (IsFrontWheel(w) ? 1 : rearGripShare);
        wheel.m_rollInfluence = Mathf::Clamp01(c.rollStability);
        wheel.m_maxSuspensionForce = kMaxSuspensionLoad * mass * 9.81f;
    }
}

void RaycastCar::ApplyAir(const VehicleController& c, float step) {
    btRigidBody& chassis = *vehicle_.getRigidBody();
    const btVector3 v = chassis.getLinearVelocity();
    const btScalar speed = v.length();
    if (speed > 0) chassis.applyCentralImpulse(-v * (c.airDrag * speed * step));
    if (c.wheelsOnGround() >= kWheelsForDownforce && speed > 0) {
        // The tyres' rolling resistance: a steady pull against the motion, never past a stop.
        const btScalar mass = chassis.getInvMass() > 0 ? 1 / chassis.getInvMass() : 0;
        const btScalar slow = std::min<btScalar>(std::max(0.0f, c.rollingResistance) * step, speed);
        chassis.applyCentralImpulse(-v / speed * (mass * slow));
    }
    if (c.wheelsOnGround() >= kWheelsForDownforce) {
        const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
        const btScalar along = chassis.getWorldTransform().getBasis().getColumn(2).dot(v);
        chassis.applyCentralImpulse(-up * (c.downforce * along * along * step));
    }
}

void RaycastCar::ShowWheels(VehicleController& c) {
    const int shown = std::min<int>(kWheelCount, static_cast<int>(c.wheels.size()));
    for (int w = 0; w < shown; ++w) {
        Transform* t = c.wheels[static_cast<std::size_t>(w)].get();
        if (!t) continue;
        const btWheelInfo& wheel = vehicle_.getWheelInfo(w);
        const Vector3 mount = FromBt(wheel.m_chassisConnectionPointCS);
        const float drop = static_cast<float>(wheel.m_raycastInfo.m_suspensionLength);
        const float steer = static_cast<float>(wheel.m_steering) * Mathf::Rad2Deg;
        const float spin = static_cast<float>(wheel.m_rotation) * Mathf::Rad2Deg;
        t->setLocalPosition(mount + Vector3::down() * drop);
        t->setLocalRotation(Quaternion::Euler(0, steer, 0) * Quaternion::Euler(spin, 0, 0) *
                            kOnItsSide);
        t->setLocalScale({2 * c.wheelRadius, c.wheelWidth, 2 * c.wheelRadius});
    }
}

void RaycastCar::ReadWheel(VehicleController& c, int w, const DriverInputs& in,
                           float forwardSpeed) const {
    const btWheelInfo& wheel = vehicle_.getWheelInfo(w);
    VehicleController::WheelState& out = VehicleControllerAccess::Wheel(c, w);
    out.onGround = wheel.m_raycastInfo.m_isInContact;
    out.contactPoint = FromBt(wheel.m_raycastInfo.m_contactPointWS);
    const auto& hits = raycaster_.hits();
    const btCollisionObject* ground =
        out.onGround && w < static_cast<int>(hits.size()) ? hits[static_cast<std::size_t>(w)]
                                                          : nullptr;
    out.ground = ground ? ColliderOf(world_, *ground) : nullptr;
    if (!out.onGround) {
        out.slip = 0;
        return;
    }
    // Sliding: Bullet's skid share (1 holds), the angle between where the tyre points and where
    // it goes, and a locked rear under the handbrake.
    const btRigidBody& chassis = *vehicle_.getRigidBody();
    const btVector3 at = wheel.m_raycastInfo.m_contactPointWS;
    const btVector3 v = chassis.getVelocityInLocalPoint(at - chassis.getCenterOfMassPosition());
    const btVector3 axle = wheel.m_raycastInfo.m_wheelAxleWS;
    const float along = static_cast<float>((v - axle * axle.dot(v)).length());
    const float across = static_cast<float>(std::fabs(axle.dot(v)));
    const float sideways = along + across > 1 ? across / (along + across) : 0;
    float slip = Mathf::Clamp01((1 - static_cast<float>(wheel.m_skidInfo)) * 2);
    slip = std::max(slip, Mathf::Clamp01((sideways - kGripAngle) / kSlideAngle));
    if (in.handbrake && !IsFrontWheel(w))
        slip = std::max(slip, Mathf::Clamp01(std::fabs(forwardSpeed) / kLockedSlipSpeed));
    out.slip = slip;
}

float RaycastCar::ScrapeSpeed() const {
    // The wheels are rays: whatever touches the body itself is scraped along, the ground too
    // when the car lies on its side or roof.
    const btRigidBody& chassis = *vehicle_.getRigidBody();
    btDispatcher& dispatcher = *BulletWorldOf(world_).getDispatcher();
    float fastest = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const bool first = manifold.getBody0() == &chassis;
        if (!first && manifold.getBody1() != &chassis) continue;
        const btCollisionObject* other = first ? manifold.getBody1() : manifold.getBody0();
        if (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) continue;
        for (int c = 0; c < manifold.getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold.getContactPoint(c);
            if (point.getDistance() > kTouching) continue;
            const btVector3 at = first ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
            btVector3 v = chassis.getVelocityInLocalPoint(at - chassis.getCenterOfMassPosition());
            if (const btRigidBody* body = btRigidBody::upcast(other))
                v -= body->getVelocityInLocalPoint(at - body->getCenterOfMassPosition());
            const btVector3& n = point.m_normalWorldOnB;
            fastest = std::max(fastest, static_cast<float>((v - n * n.dot(v)).length()));
        }
    }
    return fastest;
}

void RaycastCar::Step(btScalar step) {
    VehicleController* car = controller_.get();
    if (!car || !ChassisValid(*car)) return;
    btRigidBody& chassis = *vehicle_.getRigidBody();
    const float dt = static_cast<float>(step);
    const DriverInputs in = InputsOf(*car);
    // A car at rest falls asleep; the wheels' pushes on a sleeping body would pile up unseen
    // until it woke, so a sleeping car is left alone until someone drives it.
    if (!chassis.isActive()) {
        if (in.throttle == 0 && in.brake == 0 && in.steer == 0 && !in.handbrake) {
            VehicleControllerAccess::ScrapeSpeed(*car) = 0;
            return;
        }
        chassis.activate(true);
    }
    const btVector3 forward = chassis.getWorldTransform().getBasis().getColumn(2);
    const float forwardSpeed = static_cast<float>(forward.dot(chassis.getLinearVelocity()));
    const btScalar mass = chassis.getInvMass() > 0 ? 1 / chassis.getInvMass() : 0;
    const DriveCommand command =
        ComputeDrive(*car, static_cast<float>(mass), in, forwardSpeed, dt, memory_);
    Tune(*car, command.rearGripShare);
    for (int w = 0; w < kWheelCount; ++w) {
        vehicle_.applyEngineForce(command.engineForce[w], w);
        vehicle_.setBrake(command.brakeForce[w] * dt, w);  // Bullet takes the step's impulse
        if (IsFrontWheel(w)) vehicle_.setSteeringValue(command.steerAngle * Mathf::Deg2Rad, w);
    }
    raycaster_.Forget();
    vehicle_.updateVehicle(step);

    int onGround = 0, drivenOnGround = 0;
    for (int w = 0; w < kWheelCount; ++w) {
        const bool contact = vehicle_.getWheelInfo(w).m_raycastInfo.m_isInContact;
        onGround += contact;
        drivenOnGround += contact && command.driven[w];
        ReadWheel(*car, w, in, forwardSpeed);
    }
    VehicleControllerAccess::WheelsOnGround(*car) = onGround;
    VehicleControllerAccess::SteerAngle(*car) = command.steerAngle;
    UpdateEngine(*car, in.throttle, memory_.reversing, drivenOnGround > 0, forwardSpeed, dt,
                 engine_);
    VehicleControllerAccess::EngineRpm(*car) = engine_.rpm;
    VehicleControllerAccess::ScrapeSpeed(*car) = ScrapeSpeed();
    VehicleControllerAccess::Gear(*car) = engine_.gear;
    ApplyAir(*car, dt);
    ShowWheels(*car);
}

}  // namespace od::engine
