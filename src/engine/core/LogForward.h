#pragma once

#include <ostream>

namespace od::engine {

// While it lives, writes every log line to `to`: first the lines logged so far, then each new
// one as it comes, flushed at once, so a log file holds what happened up to a crash.
class LogForward {
public:
    explicit LogForward(std::ostream& to);
    ~LogForward();
    LogForward(const LogForward&) = delete;
    LogForward& operator=(const LogForward&) = delete;

private:
    int id_;
};

}  // namespace od::engine
