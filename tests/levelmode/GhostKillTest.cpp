// A game writing ghosts is killed at random moments, over and over, on one data folder: each
// round it keeps a ghost of a new best and then stores the best, as a completed run does. After
// every kill the progress opens cleanly and the ghost reads whole: the one last kept, or the one
// whose write was cut.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <algorithm>
#include <optional>
#include <random>

#include "engine/store/SettingsStore.h"
#include "levelmode/GhostRun.h"
#include "platform/StoredRecordings.h"
#include "progress/ProgressKeys.h"
#include "support/KilledWriter.h"

namespace od {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr std::size_t kPoses = 3000;  // a minute at 50 Hz: a recording of a real size

// Run n's ghost: its time is n, its poses follow from n.
GhostRun GhostOf(int n) {
    GhostRun run;
    run.level = 1;
    run.best = n;
    run.vehicle = 1 + n % 6;
    run.poses.resize(kPoses);
    for (std::size_t i = 0; i < kPoses; ++i)
        run.poses[i].position = {static_cast<float>(n), static_cast<float>(i), 0.5f};
    return run;
}

// Child: ghosts of runs first, first + 1, ..., each followed by its best, for ever; each n is
// reported once both are stored.
[[noreturn]] void RunWriter(const fs::path& dir, int first, int reportFd) {
    OpenResult opened = SettingsStore::Open(dir);
    if (!opened.store) _exit(3);
    SettingsStore::SetCurrent(opened.store.get());
    for (int n = first;; ++n) {
        if (!StoredRecordings::Save(GhostRun::NameFor(1), GhostOf(n).Encode())) _exit(4);
        ProgressKeys::Best[0].Set(n);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
    }
}

// The last n the child reported before it was killed after `delay`, or first - 1.
int KillWriterAfter(const fs::path& dir, int first, std::chrono::microseconds delay) {
    const std::vector<int> reported = od::KillWriterAfter<int>(
        [&](int reportFd) { RunWriter(dir, first, reportFd); }, delay);
    return reported.empty() ? first - 1 : reported.back();
}

TEST(GhostKillTest, KillsDuringGhostWritesLeaveTheGhostAndTheProgressReadable) {
    std::string pattern = (fs::temp_directory_path() / "od-ghost-kill-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    std::mt19937 rng(1402);
    std::uniform_int_distribution<int> share(0, 1000);
    // Kills at random moments up to `longest`; on a slow or busy machine (sanitizers, other
    // tests beside this one) a round without a completed write lets the next one run longer.
    int longestUs = 60000;
    int next = 1, writes = 0;
    std::optional<int> previous;  // the best found after the round before
    for (int round = 0; round < kKills; ++round) {
        const int delayUs = longestUs / 1000 * share(rng);
        const int acknowledged = KillWriterAfter(dir, next, std::chrono::microseconds(delayUs));
        longestUs = acknowledged >= next ? 60000 : std::min(longestUs + 20000, 1000000);
        // What may be found: the last acknowledged best (or the one before this round), and the
        // run that was under way, whose ghost may be kept with or without its best.
        const std::optional<int> done = acknowledged >= next ? std::optional(acknowledged) : previous;
        const int inFlight = std::max(acknowledged, next - 1) + 1;
        if (acknowledged >= next) writes += acknowledged - next + 1;
        OpenResult opened = SettingsStore::Open(dir);
        ASSERT_TRUE(opened.store) << "round " << round << ": " << opened.error;
        ASSERT_TRUE(opened.notices.empty()) << "round " << round << ": " << opened.notices[0];
        SettingsStore::SetCurrent(opened.store.get());
        const std::optional<int> best = ProgressKeys::Best[0].Stored();
        const std::optional<std::vector<std::uint8_t>> bytes = StoredRecordings::Load("ghost-level-1");
        ASSERT_TRUE(best == done || best == inFlight)
            << "round " << round << ": best " << best.value_or(-1) << ", acknowledged "
            << done.value_or(-1);
        if (done) {
            ASSERT_TRUE(bytes) << "round " << round << ": the ghost is gone";
        }
        if (bytes) {
            std::string why;
            const std::optional<GhostRun> ghost = GhostRun::Decode(*bytes, why);
            ASSERT_TRUE(ghost) << "round " << round << ": ghost " << why;
            ASSERT_EQ(ghost->poses.size(), kPoses);
            // A best is stored only after its ghost: the ghost is never older than the best
            // (it may be newer, when its run was cut before the best was stored).
            ASSERT_TRUE(ghost->best >= best.value_or(0) && ghost->best <= inFlight)
                << "round " << round << ": ghost of " << ghost->best << " beside best "
                << best.value_or(-1);
        }
        previous = best;
        next = inFlight + 1;
        SettingsStore::SetCurrent(nullptr);
        opened.store->Close();
    }
    EXPECT_GT(writes, kKills / 4) << "too few writes happened between kills to test anything";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace od
