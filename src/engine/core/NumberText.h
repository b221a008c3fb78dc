#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace od::engine {

// A number given as text (a command-line option, a scenario argument): the whole text must
// read as a decimal number, finite, within [lo, hi], and a whole number when `whole` is set.
// Returns the number, or nullopt with `problem` saying what is wrong, without repeating the
// text: a huge argument must not make a huge message.
std::optional<double> ReadNumber(std::string_view text, double lo, double hi, bool whole,
                                 std::string* problem = nullptr);

// "between LO and HI": the range as a message shows it.
std::string RangeText(double lo, double hi);

}  // namespace od::engine
