#pragma once

#include <string>
#include <vector>

namespace od::scenario {

// One line of a scenario: the command word and its arguments, quotes removed.
struct ScenarioLine {
    int number = 0;
    std::string text;  // the line as written, for messages
    std::string command;
    std::vector<std::string> args;
};

struct ScenarioScript {
    std::string file;
    std::vector<ScenarioLine> lines;
};

// Splits a scenario file into commands: one per line, `#` starts a comment (outside quotes),
// strings in double quotes may hold spaces and \" or \\. Returns "" or "FILE:LINE: problem".
std::string ParseScenario(const std::string& file, const std::string& text, ScenarioScript& out);

}  // namespace od::scenario
