// What starting the game costs as a whole process: `overdrive --headless --frames 1` on a fresh
// data folder (every shared library loaded, the content read, one frame, the store written),
// against a C program that does nothing, both started the same way, taking turns, in the same run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 15;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds from the start of the process to its end, its output thrown away; -1 on failure.
double Time(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("od-start-" + std::to_string(getpid()));
    std::vector<double> game, empty;
    for (int i = 0; i < kRuns; ++i) {
        const fs::path data = root / std::to_string(i);  // fresh: nothing stored yet
        const double g = Time({OD_OVERDRIVE, "--headless", "--frames", "1", "--data-dir",
                               data.string()});
        const double e = Time({OD_EMPTY_PROGRAM});
        if (g < 0 || e < 0) {
            std::fprintf(stderr, "a start failed (%s)\n", g < 0 ? "overdrive" : "empty program");
            fs::remove_all(root);
            return 1;
        }
        game.push_back(g);
        empty.push_back(e);
    }
    fs::remove_all(root);
    const double g = Median(game), e = Median(empty);
    std::printf("headless --frames 1 on a fresh data folder: %.2f ms; empty program: %.2f ms; "
                "medians of %d\n",
                g, e, kRuns);
    std::printf("start_ratio=%.2f\n", g / e);
    return 0;
}
