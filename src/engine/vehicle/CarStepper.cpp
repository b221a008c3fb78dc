#include "engine/vehicle/CarStepper.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/vehicle/RaycastCar.h"

namespace od::engine {

namespace {
std::vector<std::pair<const btDynamicsWorld*, RaycastCar*>>& Cars() {
    static std::vector<std::pair<const btDynamicsWorld*, RaycastCar*>> cars;
    return cars;
}

void BeforeStep(btDynamicsWorld* world, btScalar step) {
    // A car's step adds and removes no cars.
    for (const auto& [w, car] : Cars())
        if (w == world) car->Step(step);
}
}  // namespace

void CarStepper::Add(btDiscreteDynamicsWorld& world, RaycastCar& car) {
    // Installed again with every car: a new world starts without it.
    world.setInternalTickCallback(&BeforeStep, nullptr, true);
    Cars().emplace_back(&world, &car);
}

void CarStepper::Remove(RaycastCar& car) {
    auto& cars = Cars();
    cars.erase(std::remove_if(cars.begin(), cars.end(),
                              [&car](const auto& entry) { return entry.second == &car; }),
               cars.end());
}

}  // namespace od::engine
