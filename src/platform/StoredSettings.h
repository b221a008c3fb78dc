#pragma once

#include <string>
#include <string_view>

// The stored settings: a flat store of named ints, floats and strings kept across runs of the game.
// Keys are compared exactly (case-sensitive). A read of an absent key, or of a key stored with
// another kind, returns the default; nothing is converted. A write replaces the entry and its kind,
// is visible to every later read at once and is on disk before the call returns.
namespace od::StoredSettings {

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

// Every key gone at once, committed before the call returns: the store as a fresh install has it.
void DeleteAll();

}  // namespace od::StoredSettings
