// What one stored-setting write costs, against a raw SQLite commit of the same row in the same
// mode measured in the same run, and how long the slowest writes take.
#include <benchmark/benchmark.h>

#include "support/MedianReporter.h"
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/vfs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/DataDir.h"
#include "engine/store/SettingsFile.h"
#include "engine/store/SettingsStore.h"
#include "platform/StoredSettings.h"

namespace od {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRawName = "RawSqliteCommit";
constexpr const char* kStoreName = "StoredSettingWrite";
constexpr int kTailWrites = 5000;

fs::path benchFolder;

// A fresh folder for one measurement, removed again at the end of it.
struct Scratch {
    fs::path path;
    explicit Scratch(const std::string& name) : path(benchFolder / name) {
        std::error_code ec;
        fs::remove_all(path, ec);
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The baseline: the same pragmas as the store (taken from it, so the two cannot drift apart), a
// prepared INSERT OR REPLACE, each in its own transaction.
struct RawWriter {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;

    explicit RawWriter(const fs::path& dir) {
        const fs::path file = dir / std::string(kSettingsFileName);
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        const std::string error = ConfigureForWriting(db) + CreateSettingsTable(db);
        if (!error.empty()) std::fprintf(stderr, "raw baseline: %s\n", error.c_str());
        sqlite3_prepare_v3(db, kWriteEntrySql.data(), static_cast<int>(kWriteEntrySql.size()),
                           SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
    }
    ~RawWriter() {
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }

    void Write(int value) {
        sqlite3_bind_text(insert, 1, "TotalEarning", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, value);
        if (sqlite3_step(insert) != SQLITE_DONE) std::fprintf(stderr, "raw write failed\n");
        sqlite3_reset(insert);
    }
};

// The store as the game uses it: through od::StoredSettings on the current store.
struct StoreWriter {
    std::unique_ptr<SettingsStore> store;

    explicit StoreWriter(const fs::path& dir) : store(SettingsStore::Open(dir).store) {
        if (!store) std::fprintf(stderr, "store: cannot open %s\n", dir.c_str());
        SettingsStore::SetCurrent(store.get());
    }
    ~StoreWriter() { SettingsStore::SetCurrent(nullptr); }

    void Write(int value) { StoredSettings::SetInt("TotalEarning", value); }
};

template <class Writer>
void WriteLoop(benchmark::State& state, const char* name) {
    Scratch scratch(name);
    Writer writer(scratch.path);
    int value = 0;
    // A new value each time: the store skips a write of what the file already holds.
    for (auto _ : state) {
        writer.Write(++value);
    }
}

void BM_RawSqliteCommit(benchmark::State& state) {
    WriteLoop<RawWriter>(state, kRawName);
}
void BM_StoredSettingWrite(benchmark::State& state) {
    WriteLoop<StoreWriter>(state, kStoreName);
}

// Syncs on a shared disk vary a lot from moment to moment: several repetitions, interleaved at
// random (see main), and the medians compared.
BENCHMARK(BM_RawSqliteCommit)
    ->Name(kRawName)
    ->UseRealTime()
    ->Repetitions(6)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoredSettingWrite)
    ->Name(kStoreName)
    ->UseRealTime()
    ->Repetitions(6)
    ->Unit(benchmark::kMicrosecond);


double Percentile999(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[static_cast<std::size_t>(static_cast<double>(ms.size()) * 0.999) - 1];
}

// The slowest writes of both kinds, taken in turns so that both meet the same disk.
void PrintTails() {
    Scratch storeScratch(std::string(kStoreName) + "-tail");
    Scratch rawScratch(std::string(kRawName) + "-tail");
    StoreWriter store(storeScratch.path);
    RawWriter raw(rawScratch.path);
    std::vector<double> storeMs, rawMs;
    const auto timed = [](auto& writer, int value) {
        const auto start = std::chrono::steady_clock::now();
        writer.Write(value);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    for (int i = 1; i <= kTailWrites; ++i) {
        if (i % 2 == 0) storeMs.push_back(timed(store, i));
        rawMs.push_back(timed(raw, i));
        if (i % 2 == 1) storeMs.push_back(timed(store, i));
    }
    std::printf(
        "99.9th percentile of %d writes: stored setting %.3f ms (goal under 1 ms), "
        "raw SQLite commit %.3f ms\n",
        kTailWrites, Percentile999(storeMs), Percentile999(rawMs));
}

// Beside where the data folder would be, so the syncs hit the file system the game's file is
// on; --dir=PATH picks another place.
fs::path MakeBenchFolder(const std::string& requested) {
    fs::path near = requested;
    if (near.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        near = ChooseDataDir({"", xdg ? xdg : "", home ? home : ""}).path.parent_path();
    }
    std::error_code ec;
    while (!near.empty() && !fs::is_directory(near, ec)) {
        near = near.parent_path();
    }
    if (near.empty()) near = fs::temp_directory_path();
    std::string pattern = (near / "overdrive-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

std::string FileSystemOf(const fs::path& path) {
    struct statfs info {};
    if (statfs(path.c_str(), &info) != 0) return "unknown";
    constexpr long kTmpfs = 0x01021994;
    return info.f_type == kTmpfs ? "tmpfs (syncs cost nothing here; the numbers flatter)"
                                 : "on disk";
}

}  // namespace
}  // namespace od

int main(int argc, char** argv) {
    // Interleaved repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    const bool told = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::strncmp(arg, "--benchmark_enable_random_interleaving", 38) == 0;
    });
    if (!told) args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    argc = count;
    benchmark::Initialize(&argc, argv);
    std::string requested;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dir=", 6) == 0) requested = argv[i] + 6;
    }
    od::benchFolder = od::MakeBenchFolder(requested);
    if (od::benchFolder.empty()) {
        std::fprintf(stderr, "cannot make a folder for the benchmark\n");
        return 1;
    }
    std::printf("folder: %s (%s)\n", od::benchFolder.c_str(),
                od::FileSystemOf(od::benchFolder).c_str());

    od::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = reporter.Median(od::kRawName);
    const double store = reporter.Median(od::kStoreName);
    if (raw > 0 && store > 0) {
        std::printf("stored-setting write / raw SQLite commit: %.3f (goal at most 1.1)\n",
                    store / raw);
        std::printf("store_write_ratio=%.3f\n", store / raw);
    }
    od::PrintTails();

    std::error_code ec;
    std::filesystem::remove_all(od::benchFolder, ec);
    benchmark::Shutdown();
    return 0;
}
