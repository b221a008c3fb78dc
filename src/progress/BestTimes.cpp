/*
 * Reads, compares and formats level records through the IntKey that ProgressKeys::BestKey finds; a
 * level without a key has no record and stores none. No state is kept here, so a caller reads the
 * record before the run's result is stored and hands it to Record.
 */
#include "progress/BestTimes.h"

#include "platform/Log.h"
#include "progress/ProgressKeys.h"

namespace od::BestTimes {

std::optional<int> Stored(int level) {
    const IntKey* key = ProgressKeys::BestKey(level);
    if (!key) return std::nullopt;
    const std::optional<int> value = key->Stored();
    // Both an absent value and a positive one leave here.
    if (!value || *value > 0) return value;
    Log(std::string(key->name) + " " + std::to_string(*value) +
        " is not a time; treated as no record");
    return std::nullopt;
}

std::optional<int> StoredQuietly(int level) {
    const IntKey* key = ProgressKeys::BestKey(level);
    const std::optional<int> value = key ? key->Stored() : std::nullopt;
    if (value && *value <= 0) return std::nullopt;
    return value;
}

bool Record(int level, int seconds, std::optional<int> standing) {
    const IntKey* key = ProgressKeys::BestKey(level);
    if (!key || seconds <= 0) return false;
    // The key is not read again, so standing must still be the current record.
    if (standing && *standing <= seconds) return false;
    key->Set(seconds);
    return true;
}

std::string Label(int seconds) {
    if (seconds < 0) seconds = 0;
    const int s = seconds % 60;
    // 98 gives 1 and 38, "1:38"; 605 gives 10 and 5, padded to "10:05".
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace od::BestTimes
