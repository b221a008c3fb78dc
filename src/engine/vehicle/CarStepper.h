#pragma once

class btDiscreteDynamicsWorld;

namespace od::engine {

class RaycastCar;

// Runs the cars of a Bullet world at the start of each of its simulation steps, before gravity,
// contacts and integration, in the order the cars were made. Pushed then, the wheels hold the
// car up within the same step, so a car at rest reads a velocity of zero rather than the
// spring's push against the next step's gravity.
class CarStepper {
public:
    static void Add(btDiscreteDynamicsWorld& world, RaycastCar& car);
    static void Remove(RaycastCar& car);
};

}  // namespace od::engine
