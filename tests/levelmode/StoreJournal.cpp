// The stored-settings functions for this test program. Defined here, they take the place of the
// engine's own (which only forward to the current store, as these do after noting the write).
#include "StoreJournal.h"

#include "engine/store/SettingsStore.h"
#include "platform/StoredSettings.h"

namespace od::test {

std::vector<std::string>& StoreWrites() {
    static std::vector<std::string> writes;
    return writes;
}

}  // namespace od::test

namespace od::StoredSettings {

namespace {
void Note(std::string_view key, const std::string& value) {
    test::StoreWrites().push_back(std::string(key) + "=" + value);
}
}  // namespace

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
    Note(key, std::to_string(value));
    SettingsStore::Current().SetInt(key, value);
}

void SetFloat(std::string_view key, float value) {
    Note(key, std::to_string(value));
    SettingsStore::Current().SetFloat(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Note(key, std::string(value));
    SettingsStore::Current().SetString(key, value);
}

void DeleteAll() {
    test::StoreWrites().push_back("(every key deleted)");
    SettingsStore::Current().Clear();
}

}  // namespace od::StoredSettings
