#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace od::engine {

// One problem with the game's content, told as a single line a person can act on.
struct LoadError {
    std::string file;  // relative to the assets folder ("scenes/Main Menu.json"), or ""
    int line = 0;      // 1-based; 0 when the problem has no place inside the file
    int column = 0;    // 1-based, in characters
    std::string problem;

    // "FILE:LINE:COLUMN: problem" (or "FILE: problem", or just the problem).
    std::string message() const;
};

// `text` in double quotes with control characters escaped, so a message stays on one line.
std::string Quoted(std::string_view text);

// Runs `body` (which returns std::optional<LoadError>) so that no exception gets past it: bad
// content must end in an error line, never in a crash.
template <class F>
std::optional<LoadError> CatchingExceptions(F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        return LoadError{"", 0, 0, std::string("internal error: ") + e.what()};
    } catch (...) {
        return LoadError{"", 0, 0, "internal error"};
    }
}

}  // namespace od::engine
