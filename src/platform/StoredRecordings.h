#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Recordings kept across runs beside the stored settings (a ghost run, for one), each a block
// of bytes under a name of letters, digits and '-'. A save is on disk before the call returns
// and replaces the old recording in one step: a kill at any moment leaves the old one or the new
// one, never a mix of both. The stored settings never depend on a recording, so a lost or
// damaged one costs that recording alone.
namespace od::StoredRecordings {

// False (and nothing changed) when the name is not allowed or the disk refused the write.
bool Save(std::string_view name, const std::vector<std::uint8_t>& bytes);
// None when there is no such recording (or it cannot be read).
std::optional<std::vector<std::uint8_t>> Load(std::string_view name);
void Remove(std::string_view name);
// Every recording gone: as a fresh install has it.
void RemoveAll();

}  // namespace od::StoredRecordings
