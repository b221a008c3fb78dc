#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace od::engine {

// Where od::Log lines go: handed to the subscribers (the runner writes them to stdout or a
// file), and the latest ones kept for the tests and the scenario player to read. A long run
// logs without end, so only the last kKept lines at least are kept, not all of them.
class LogSink {
public:
    static constexpr std::size_t kKept = 10000;

    static LogSink& Global();

    void Write(std::string_view line);
    // The lines kept, oldest first; the first of them is line number dropped() of the run.
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t dropped() const { return dropped_; }
    void Clear() {
        dropped_ += lines_.size();
        lines_.clear();
    }
    // Returns an id for Unsubscribe.
    int Subscribe(std::function<void(const std::string&)> listener);
    void Unsubscribe(int id);

private:
    std::vector<std::string> lines_;
    std::size_t dropped_ = 0;  // lines of the run no longer kept
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextId_ = 1;
};

}  // namespace od::engine
