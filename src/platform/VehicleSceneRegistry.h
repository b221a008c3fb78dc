#pragma once

namespace od {

class VehicleController;

// Names the active player vehicle: of the player vehicles whose objects are active, the one
// that came to life (or was named here) last. It is class-wide rather than an object of each
// scene: vehicles enter it themselves when they are created and shown, so no scene needs a
// registry object, and it holds weak handles, so a vehicle of an unloaded scene simply reads as
// gone. A game scene that shows one of several hidden cars gets that car.
class VehicleSceneRegistry {
public:
    // The active player vehicle, or nullptr when no player vehicle's object is active.
    static VehicleController* activePlayerVehicle();
    // Makes `vehicle` the most recent; a controller that is not a player vehicle is ignored.
    static void Register(VehicleController& vehicle);
    static void Unregister(VehicleController& vehicle);
    // Forgets every vehicle (a new run, tests).
    static void Clear();
};

}  // namespace od
