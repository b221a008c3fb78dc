#pragma once

#include <cstddef>
#include <filesystem>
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

// What a scenario file may be: a short text, not whatever a path names.
inline constexpr std::size_t kScenarioMaxBytes = 1u << 20;
inline constexpr std::size_t kScenarioMaxLine = 4096;

// Splits a scenario file into commands: one per line, `#` starts a comment (outside quotes),
// strings in double quotes may hold spaces and \" or \\. Returns "" or "FILE:LINE: problem".
std::string ParseScenario(const std::string& file, const std::string& text, ScenarioScript& out);

// Reads a scenario file whole: a regular file of at most kScenarioMaxBytes (a folder, a device
// or a pipe is refused before it is read). Returns "" or the problem, naming the file.
std::string ReadScenarioFile(const std::filesystem::path& file, std::string& text);

}  // namespace od::scenario
