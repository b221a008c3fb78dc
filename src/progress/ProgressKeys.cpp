/*
 * Turns stored or caller-given numbers, counted from 1, into something that can be used with a
 * table, and lists the key names. The two lookups answer a number outside their array with
 * nullptr, whereas ValidChoice moves it to the nearest valid choice.
 */
#include "progress/ProgressKeys.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace od {

int ValidChoice(const IntKey& key, int count) {
    const int stored = key.Get();
    // std::clamp needs a low bound no higher than the high one, so an empty table gets the stored
    // value unchanged.
    if (count <= 0) return stored;
    // With count 6, a stored 0 becomes 1 and a stored 9 becomes 6. The setting itself is not
    // rewritten.
    const int valid = std::clamp(stored, 1, count);
    if (valid != stored) {
        Log(std::string(key.name) + " " + std::to_string(stored) + " is outside 1.." +
            std::to_string(count) + ": using " + std::to_string(valid));
    }
    return valid;
}

}  // namespace od

namespace od::ProgressKeys {

const IntKey* VehicleUnlockedKey(int n) {
    // Tested before the cast, because n - 1 below zero would turn into a huge unsigned index.
    if (n < 1 || n > static_cast<int>(VehicleUnlocked.size())) return nullptr;
    return &VehicleUnlocked[static_cast<std::size_t>(n - 1)];
}

const IntKey* BestKey(int n) {
    // Callers must test the result for nullptr before using it, as BestTimes does.
    if (n < 1 || n > static_cast<int>(Best.size())) return nullptr;
    return &Best[static_cast<std::size_t>(n - 1)];
}

// A new key needs an entry here and a larger size in both declarations. Too many entries fail to
// compile, but too few leave empty names at the end without an error.
std::array<std::string_view, 48> AllKeyNames() {
    return {Vehicle.name,      modeSelect.name,   Level.name,          UnlockedLevel.name,
            TotalEarning.name, Earning.name,      Time.name,           GameOver.name,
            info.name,         ShowRateDialog.name, AlreadyRated.name, RateUs.name,
            AdmobGdpr.name,    Rateus.name,       LevelOneRecord.name, unlockleveladd.name,
            texture.name,      Control.name,      NextTarget.name,     RemaningTime.name,
            VehicleUnlocked[0].name, VehicleUnlocked[1].name, VehicleUnlocked[2].name,
            VehicleUnlocked[3].name, VehicleUnlocked[4].name, VehicleUnlocked[5].name,
            Best[0].name,      Best[1].name,      Best[2].name,        Best[3].name,
            Best[4].name,      Best[5].name,      Best[6].name,        Best[7].name,
            Best[8].name,      Best[9].name,      VolumeMaster.name,   VolumeMusic.name,
            VolumeEffects.name, OnScreenControls.name, SpeedUnits.name, GhostEnabled.name,
            DrivingKey[0].name, DrivingKey[1].name, DrivingKey[2].name, DrivingKey[3].name,
            DrivingKey[4].name, DrivingKey[5].name};
}

}  // namespace od::ProgressKeys
