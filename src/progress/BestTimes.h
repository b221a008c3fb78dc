#pragma once

#include <optional>
#include <string>

// Best times per level, kept in "Best1" .. "Best10" as whole seconds on the run clock.
namespace od::BestTimes {

// Level n's record, or none. A stored 0 or negative value is no time a run can have taken (the
// clock starts at the level time, 0, and counts up): it reads as no record, with one log line.
std::optional<int> Stored(int level);
// The same without the log line, for readers besides the screens that show the record.
std::optional<int> StoredQuietly(int level);

// After a completed run of `level` in `seconds`, with `standing` the record read before it:
// stores the time when it beats the record, or when there is none, and says whether it did. A tie
// keeps the standing record.
bool Record(int level, int seconds, std::optional<int> standing);

// A time as the level buttons and the results screen show it: "1:38", "0:45", "12:00".
std::string Label(int seconds);

}  // namespace od::BestTimes
