#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace od::engine {

// Where od::Log lines go: every line is kept (tests and the scenario player read them) and
// handed to the subscribers (the runner writes them to stdout or a file).
class LogSink {
public:
    static LogSink& Global();

    void Write(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    // Returns an id for Unsubscribe.
    int Subscribe(std::function<void(const std::string&)> listener);
    void Unsubscribe(int id);

private:
    std::vector<std::string> lines_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextId_ = 1;
};

}  // namespace od::engine
