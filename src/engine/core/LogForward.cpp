/*
 * Copies the log to a stream, replaying the kept lines before it subscribes for new ones.
 */
#include "engine/core/LogForward.h"

#include "engine/core/LogSink.h"

namespace od::engine {

namespace {
void WriteLine(std::ostream& to, const std::string& line) {
    to << line << '\n' << std::flush;
}
}  // namespace

LogForward::LogForward(std::ostream& to) {
    for (const auto& line : LogSink::Global().lines())
        WriteLine(to, line);
    // Holds a reference to the stream, which must outlive this object.
    id_ = LogSink::Global().Subscribe([&to](const std::string& line) { WriteLine(to, line); });
}

LogForward::~LogForward() {
    LogSink::Global().Unsubscribe(id_);
}

}  // namespace od::engine
