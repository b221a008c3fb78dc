/*
 * Forwards the free settings functions to whichever SettingsStore is current at the moment of the
 * call, so a change of the current store redirects later reads and writes; nothing is cached here.
 */
#include "platform/StoredSettings.h"

#include "engine/store/SettingsStore.h"

namespace od::StoredSettings {

int GetInt(std::string_view key, int defaultValue) {
    return SettingsStore::Current().GetInt(key, defaultValue);
}

float GetFloat(std::string_view key, float defaultValue) {
    return SettingsStore::Current().GetFloat(key, defaultValue);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    return SettingsStore::Current().GetString(key, defaultValue);
}

void SetInt(std::string_view key, int value) {
    SettingsStore::Current().SetInt(key, value);
}

void SetFloat(std::string_view key, float value) {
    SettingsStore::Current().SetFloat(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    SettingsStore::Current().SetString(key, value);
}

// Empties the whole current store, including entries that were not written through these
// functions.
void DeleteAll() {
    SettingsStore::Current().Clear();
}

}  // namespace od::StoredSettings
