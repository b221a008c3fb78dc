#pragma once

// Every key the game keeps in the stored settings, and typed access to each. This is the one
// place that spells the key literals; game code reads and writes through these constants.

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/StoredSettings.h"

namespace od {

// An int key with the value its readers assume when it is absent.
struct IntKey {
    std::string_view name;
    int absent = 0;

    int Get() const { return StoredSettings::GetInt(name, absent); }
    // The stored value, or none when the key is absent (or holds another kind): two reads with
    // different defaults tell an absent key from any stored value.
    std::optional<int> Stored() const {
        const int low = StoredSettings::GetInt(name, INT_MIN);
        if (low != INT_MIN || StoredSettings::GetInt(name, INT_MAX) == INT_MIN) return low;
        return std::nullopt;
    }
    void Set(int value) const { StoredSettings::SetInt(name, value); }
    // For a key holding one of `count` choices 0..count-1: a value out of range is taken as the
    // nearest choice, so every reader shows and acts on the same one.
    int Choice(int count) const { return std::clamp(Get(), 0, count - 1); }
};

struct FloatKey {
    std::string_view name;
    float absent = 0.0f;

    float Get() const { return StoredSettings::GetFloat(name, absent); }
    void Set(float value) const { StoredSettings::SetFloat(name, value); }
};

struct StringKey {
    std::string_view name;

    std::string Get() const { return StoredSettings::GetString(name); }
    void Set(std::string_view value) const { StoredSettings::SetString(name, value); }
};

// The value of a choice key (a vehicle, a level) that can index a table of `count` entries: the
// front end only ever stores valid choices; anything else is taken as the nearest valid one
// rather than indexing past the table, and said once in the log.
int ValidChoice(const IntKey& key, int count);

namespace ProgressKeys {

// Hand-over between scenes and progress kept across runs.
inline constexpr IntKey Vehicle{"Vehicle"};            // chosen vehicle, 1..6
inline constexpr IntKey modeSelect{"modeSelect"};      // 0 none, 1 level mode, 2 free roam
inline constexpr IntKey Level{"Level"};                // level to play, 1..10
inline constexpr IntKey UnlockedLevel{"UnlockedLevel"};  // highest level that may be started
inline constexpr IntKey TotalEarning{"TotalEarning"};  // the player's coins
inline constexpr IntKey Earning{"Earning"};            // coins of the last ended run
inline constexpr IntKey Time{"Time"};                  // whole seconds of the last completed run
inline constexpr StringKey GameOver{"GameOver"};       // how the last run ended
inline constexpr IntKey info{"info"};                  // 1 once the game scene has been visited
inline constexpr IntKey ShowRateDialog{"ShowRateDialog", 1};  // main-menu showings, read with 1
inline constexpr IntKey AlreadyRated{"AlreadyRated"};  // rated from the main menu
inline constexpr IntKey RateUs{"RateUs"};              // rated from the results screen
inline constexpr IntKey AdmobGdpr{"AdmobGdpr"};  // 1 non-personalised, 2 personalised ads

// Written but read by no other component; part of the stored data all the same.
inline constexpr IntKey Rateus{"Rateus"};              // the results screen offered its prompt
inline constexpr StringKey LevelOneRecord{"1"};        // "1 0", once, on the first level selection
inline constexpr IntKey unlockleveladd{"unlockleveladd"};
inline constexpr IntKey texture{"texture"};            // garage position shown (0-based)
inline constexpr IntKey Control{"Control"};            // free mode's settings toggle
inline constexpr IntKey NextTarget{"NextTarget"};      // markers passed, counted up
inline constexpr FloatKey RemaningTime{"RemaningTime"};  // persistent countdown (s)

// The unlock flag of vehicle n (1..6): 0 locked, anything else unlocked.
inline constexpr std::array<IntKey, 6> VehicleUnlocked{{
    {"Vehicle1"}, {"Vehicle2"}, {"Vehicle3"}, {"Vehicle4"}, {"Vehicle5"}, {"Vehicle6"},
}};
// Vehicle n's flag, n counted from 1 as the garage does; an n outside 1..6 has no key.
const IntKey* VehicleUnlockedKey(int n);

// The best time of level n (1..10) in whole seconds on the run clock; absent = no record.
inline constexpr std::array<IntKey, 10> Best{{
    {"Best1"}, {"Best2"}, {"Best3"}, {"Best4"}, {"Best5"},
    {"Best6"}, {"Best7"}, {"Best8"}, {"Best9"}, {"Best10"},
}};
// Level n's best-time key; an n outside 1..10 has none.
const IntKey* BestKey(int n);

// The player's settings, from the settings screen; each reader applies them at once.
inline constexpr FloatKey VolumeMaster{"VolumeMaster", 1.0f};    // 0..1, the whole mix
inline constexpr FloatKey VolumeMusic{"VolumeMusic", 1.0f};      // 0..1, the music bus
inline constexpr FloatKey VolumeEffects{"VolumeEffects", 1.0f};  // 0..1, the effects bus
inline constexpr IntKey OnScreenControls{"OnScreenControls"};  // 0 automatic, 1 always, 2 never
inline constexpr int kOnScreenControlsChoices = 3;
inline constexpr IntKey SpeedUnits{"SpeedUnits"};              // 0 km/h, 1 mph
inline constexpr IntKey GhostEnabled{"GhostEnabled", 1};       // 1 the ghost car drives, 0 not
// The rebindable key of each driving control, as its key code; absent = the default key.
inline constexpr std::array<IntKey, 6> DrivingKey{{
    {"KeyGas"}, {"KeyBrake"}, {"KeyLeft"}, {"KeyRight"}, {"KeyHandbrake"}, {"KeyNitro"},
}};

// Every literal above, for tools and tests.
std::array<std::string_view, 48> AllKeyNames();

}  // namespace ProgressKeys

}  // namespace od
