#pragma once

// A writer process killed with SIGKILL at a chosen moment, for the tests that show stored data
// survives a kill: the child reports each value on a pipe once it is stored, the parent keeps
// reading while it waits (so a full pipe never holds the child up) and returns what came whole.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace od {

// `writer(reportFd)` runs in the child and never returns; it writes each stored value of type T
// to reportFd as raw bytes.
template <class T, class Writer>
std::vector<T> KillWriterAfter(Writer&& writer, std::chrono::microseconds delay) {
    using Clock = std::chrono::steady_clock;
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        writer(fds[1]);
        _exit(2);  // a writer that returned is a broken test, seen as "stopped by itself"
    }
    close(fds[1]);
    std::string pending;
    const auto drain = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    const Clock::time_point deadline = Clock::now() + delay;
    while (Clock::now() < deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        drain(static_cast<int>(left.count()));
    }
    kill(child, SIGKILL);
    while (drain(-1)) {
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with code " << WEXITSTATUS(status);
    std::vector<T> reported;
    for (std::size_t at = 0; at + sizeof(T) <= pending.size(); at += sizeof(T)) {
        T value{};
        std::memcpy(&value, pending.data() + at, sizeof value);
        reported.push_back(value);
    }
    return reported;
}

}  // namespace od
