#pragma once

#include <cstdint>

namespace od {
class VehicleController;
struct Collision;
}  // namespace od

namespace od::engine {

// What a car sounds like while it exists: its engine (a synthesised note following the revs and
// the throttle, dipping for a moment on each shift), its tyres squealing when they slide, its
// body scraping along whatever it slides against, and a knock for every hit, louder and deeper
// the harder it is. All of it is heard from where the car is and stops with the global audio
// pause, like any other sound.
class CarSound {
public:
    // Every frame: starts what is not playing yet and sets the levels.
    void Update(VehicleController& car, float dt);
    void Hit(VehicleController& car, const Collision& collision);
    // The car's object went away: its sounds end with it.
    void Stop(VehicleController& car);

private:
    std::uint64_t engine_ = 0, squeal_ = 0, scrape_ = 0;  // mixer voices; 0 none
    int gear_ = 1;
    float sinceShift_ = 1;  // s
};

}  // namespace od::engine
