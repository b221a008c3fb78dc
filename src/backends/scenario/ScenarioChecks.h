#pragma once

#include <string>

#include "backends/scenario/ScenarioScript.h"

namespace od::scenario {

// The arguments of one line, checked before anything runs: how many there are, and that every
// number is one, finite and within its range (a NaN or a huge wait would otherwise run as no
// time or as for ever). Returns "" or the problem, without the file and line. Commands not in
// the table are left to their own handlers.
std::string CheckArguments(const ScenarioLine& line);

// Text of a line as a message shows it: control characters escaped and long text cut, so that
// the message is one line of reasonable length.
std::string Shown(const std::string& text);

}  // namespace od::scenario
