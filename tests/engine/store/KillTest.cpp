#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>

#include "TempDir.h"
#include "engine/store/SettingsFile.h"
#include "engine/store/SettingsStore.h"
#include "support/KilledWriter.h"

// A writer process is killed at random moments, over and over, on the same folder. Each value
// is written once, to a key and in a kind that follow from the value, so the file alone shows
// whether an entry holds a value that was really written there.
namespace od {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kKeys = 8;

std::string KeyOf(std::int64_t value) {
    return "key" + std::to_string(value % kKeys);
}

void WriteValue(SettingsStore& store, std::int64_t value) {
    const std::string key = KeyOf(value);
    switch (value % 3) {
        case 0:
            store.SetInt(key, static_cast<int>(value));
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(value));
            break;  // exact below 2^24
        default:
            store.SetString(key, std::to_string(value));
            break;
    }
}

// The value an entry holds, when it is one the writer could have written to that key.
std::optional<std::int64_t> ValueOf(const SettingEntry& entry) {
    std::int64_t value = -1;
    if (const int* i = std::get_if<int>(&entry.value)) {
        value = *i;
    } else if (const float* f = std::get_if<float>(&entry.value)) {
        value = static_cast<std::int64_t>(*f);
    } else {
        value = std::stoll(std::get<std::string>(entry.value));
    }
    const bool kindFits = static_cast<std::size_t>(value % 3) == entry.value.index();
    if (value < 0 || !kindFits || KeyOf(value) != entry.key) return std::nullopt;
    return value;
}

// Child: open, then write first, first + 1, ... for ever, reporting each value on the pipe once
// its Set call has returned.
[[noreturn]] void RunWriter(const fs::path& dir, std::int64_t first, int reportFd) {
    OpenResult opened = SettingsStore::Open(dir);
    if (!opened.store) _exit(3);
    if (!opened.notices.empty()) _exit(4);
    for (std::int64_t value = first;; ++value) {
        WriteValue(*opened.store, value);
        if (!opened.store->TakeWarnings().empty()) _exit(5);
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(6);
    }
}

// Starts a writer, kills it after the given delay and returns the values it reported.
std::vector<std::int64_t> KillWriterAfter(const fs::path& dir, std::int64_t first,
                                          std::chrono::microseconds delay) {
    return od::KillWriterAfter<std::int64_t>(
        [&](int reportFd) { RunWriter(dir, first, reportFd); }, delay);
}

// Reads the file the way a second program would, without repairing or checkpointing it.
SettingsFileContents ReadAsAnotherProgram(const fs::path& dir) {
    sqlite3* db = nullptr;
    const fs::path file = dir / std::string(kSettingsFileName);
    EXPECT_EQ(OpenSettingsFileForReading(file.string(), &db), SQLITE_OK);
    SettingsFileContents found = ReadSettingsFile(db);
    sqlite3_close(db);
    return found;
}

// What the parent knows: per key, the last value whose write was acknowledged.
class Ledger {
public:
    // Takes the values reported before a kill; returns the value whose write may have been cut.
    std::int64_t Record(const std::vector<std::int64_t>& reported, std::int64_t first) {
        for (const std::int64_t value : reported) {
            acknowledged_[KeyOf(value)] = value;
        }
        return reported.empty() ? first : reported.back() + 1;
    }

    // Each entry holds its last acknowledged value or the cut write; nothing acknowledged is lost.
    void Check(const std::vector<SettingEntry>& entries, std::int64_t inFlight) {
        std::map<std::string, std::int64_t> stored;
        for (const SettingEntry& entry : entries) {
            const std::optional<std::int64_t> value = ValueOf(entry);
            ASSERT_TRUE(value) << entry.key << " holds a value never written to it";
            stored[entry.key] = *value;
        }
        for (const auto& [key, value] : stored) {
            const auto known = acknowledged_.find(key);
            const bool isAcknowledged = known != acknowledged_.end() && known->second == value;
            ASSERT_TRUE(isAcknowledged || value == inFlight)
                << key << " holds " << value << ", neither the last acknowledged nor " << inFlight;
        }
        for (const auto& [key, value] : acknowledged_) {
            ASSERT_TRUE(stored.count(key))
                << "acknowledged " << key << " = " << value << " is lost";
        }
        acknowledged_ = stored;
    }

private:
    std::map<std::string, std::int64_t> acknowledged_;
};

TEST(KillTest, KillsAtRandomMomentsLoseAtMostTheWriteUnderWay) {
    constexpr int kKills = 200;
    TempDir dir;
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    Ledger ledger;
    std::int64_t next = 0;
    for (int round = 0; round < kKills; ++round) {
        const std::vector<std::int64_t> reported =
            KillWriterAfter(dir.path(), next, std::chrono::microseconds(delayUs(rng)));
        const std::int64_t inFlight = ledger.Record(reported, next);
        // On a busy machine the first kill can come before the writer has made the file.
        if (!fs::exists(dir.path() / std::string(kSettingsFileName))) {
            ASSERT_TRUE(reported.empty()) << "writes acknowledged, yet no file";
            continue;
        }
        const SettingsFileContents found = ReadAsAnotherProgram(dir.path());
        ASSERT_TRUE(found.Sound()) << "after kill " << round << ": " << found.damage;
        ledger.Check(found.entries, inFlight);
        if (HasFatalFailure()) return;
        next = inFlight + 1;
    }
    OpenResult opened = SettingsStore::Open(dir.path());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(opened.notices.empty());
    ledger.Check(opened.store->Entries(), -1);
    // Kills often land before the child's first write (it has to start and open the file first),
    // the more so on a busy disk; a quarter of the rounds with a write still tests plenty.
    EXPECT_GT(next, kKills / 4) << "too few writes happened between kills to test anything";
}

TEST(KillTest, AKillWhileTheFileIsBeingCreatedLeavesAFileThatOpensCleanly) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    for (int round = 0; round < 30; ++round) {
        TempDir dir;
        Ledger ledger;
        const std::vector<std::int64_t> reported =
            KillWriterAfter(dir.path(), 0, std::chrono::microseconds(delayUs(rng)));
        const std::int64_t inFlight = ledger.Record(reported, 0);
        OpenResult opened = SettingsStore::Open(dir.path());
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.notices.empty()) << opened.notices[0];
        ledger.Check(opened.store->Entries(), inFlight);
    }
}

}  // namespace
}  // namespace od
