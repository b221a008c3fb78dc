#include "engine/core/LogSink.h"

#include "platform/Log.h"

namespace od::engine {

LogSink& LogSink::Global() {
    static LogSink sink;
    return sink;
}

void LogSink::Write(std::string_view line) {
    // Dropped in blocks, so a write costs no more than a copy of the kept lines now and then.
    if (lines_.size() >= 2 * kKept) {
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kKept));
        dropped_ += kKept;
    }
    lines_.emplace_back(line);
    // Copy: a listener may subscribe or unsubscribe while we call it.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        fn(lines_.back());
}

int LogSink::Subscribe(std::function<void(const std::string&)> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void LogSink::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace od::engine

void od::Log(std::string_view line) {
    engine::LogSink::Global().Write(line);
}
