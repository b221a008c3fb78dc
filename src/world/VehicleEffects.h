#pragma once

// The effect objects every drivable vehicle carries as children, found by index.
namespace od::VehicleEffects {

inline constexpr int kNitro = 1;     // shown while the nitro button boosts
inline constexpr int kPadBoost = 2;  // shown while a nitro pad pushes

// Shows or hides that child of the active player vehicle; nothing happens without a vehicle or
// a vehicle without that child.
void SetShown(int child, bool shown);

}  // namespace od::VehicleEffects
